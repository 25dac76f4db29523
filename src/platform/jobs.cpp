/*
 * Workers sleep on one condition variable, take the front job under the mutex and run it with the
 * lock released, so jobs can overlap. Push adds at either end and wakes one worker. Stop sets the
 * flag, empties the queue and joins, so it must not be called from a job, whose thread would be
 * joining itself.
 */
#include "platform/jobs.h"

#include <algorithm>

namespace platform {

JobQueue::JobQueue(int threads) {
  if (threads <= 0) {
    const int cores = int(std::thread::hardware_concurrency());
    // An unknown core count reads 0 and gives 1 worker; 8 cores give 4.
    threads = std::clamp(cores - 1, 1, 4);
  }
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

JobQueue::~JobQueue() { Stop(); }

void JobQueue::Push(std::function<void()> job, bool first) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;  // dropped: the future holds a broken promise
    if (first) {
      jobs_.push_front(std::move(job));
    } else {
      jobs_.push_back(std::move(job));
    }
  }
  wake_.notify_one();
}

void JobQueue::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void JobQueue::Stop() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
  threads_.clear();
  // The dropped jobs go here, outside the lock, breaking their promises.
}

}  // namespace platform
