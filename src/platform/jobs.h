// Work done beside the main thread: a few worker threads take jobs in the
// order they were given. A job touches nothing that the main thread uses
// meanwhile; it hands its result over through its own future.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class JobQueue {
 public:
  // `threads` workers; 0 or less: one fewer than the machine has cores, at
  // most 4 and at least 1.
  explicit JobQueue(int threads = 0);
  // Stop().
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // Queues a job; its result (or its exception) comes through the future.
  template <class F>
  auto Add(F job) -> std::future<decltype(job())> {
    return Queue(std::move(job), false);
  }
  // The same, ahead of every job not yet begun.
  template <class F>
  auto AddFirst(F job) -> std::future<decltype(job())> {
    return Queue(std::move(job), true);
  }
  // Drops the jobs not yet begun (their futures then hold a broken promise),
  // waits for those running and joins the workers. Jobs added later are
  // dropped at once.
  void Stop();
  int Threads() const { return int(threads_.size()); }

 private:
  template <class F>
  auto Queue(F job, bool first) -> std::future<decltype(job())> {
    using Result = decltype(job());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    Push([task] { (*task)(); }, first);
    return result;
  }
  void Push(std::function<void()> job, bool first);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
