// The worker jobs: results through futures, jobs that go ahead of those
// waiting, and a stop that drops the jobs not begun but waits for those
// running.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/jobs.h"

using platform::JobQueue;

namespace {

TEST(JobQueueTest, JobsRunBesideTheCallerAndHandBackTheirResults) {
  JobQueue jobs(3);
  EXPECT_EQ(jobs.Threads(), 3);
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<std::future<int>> squares;
  std::vector<std::future<std::thread::id>> where;
  for (int i = 0; i < 50; ++i) {
    // Each job copies i. It may run after the loop has moved on, so a reference would square a
    // later value or read a variable already gone.
    squares.push_back(jobs.Add([i] { return i * i; }));
    where.push_back(jobs.Add([] { return std::this_thread::get_id(); }));
  }
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(squares[size_t(i)].get(), i * i);
    EXPECT_NE(where[size_t(i)].get(), caller);
  }
  // The explicit return type makes this a future of int, as a body that only throws would deduce
  // void. The exception is kept in the future and thrown again by get().
  auto failing = jobs.Add([]() -> int { throw std::runtime_error("bad"); });
  EXPECT_THROW(failing.get(), std::runtime_error);
  EXPECT_GE(JobQueue().Threads(), 1) << "a default count of at least one";
}

// One worker held busy: the jobs queued behind it run in their order, but
// one added first runs ahead of all of them.
TEST(JobQueueTest, AJobAddedFirstRunsAheadOfThoseWaiting) {
  JobQueue jobs(1);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> started{false};
  auto busy = jobs.Add([&] {
    started = true;
    released.wait();
    return 0;
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!started && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  // FAIL returns from the test at once, so the promise is fulfilled first: a job that begins late
  // then finds its wait already over.
  if (!started) {
    release.set_value();
    FAIL() << "the first job never started";
  }
  std::mutex mutex;
  std::vector<int> order;
  auto note = [&](int n) {
    return [&, n] {
      std::lock_guard<std::mutex> lock(mutex);
      order.push_back(n);
      return n;
    };
  };
  std::vector<std::future<int>> done;
  done.push_back(jobs.Add(note(1)));
  done.push_back(jobs.Add(note(2)));
  done.push_back(jobs.AddFirst(note(3)));
  done.push_back(jobs.Add(note(4)));
  // All four jobs are queued while the only worker is still held, so the order they run in comes
  // from the queue and not from timing.
  release.set_value();
  // Waiting for all four comes before reading the order, which is then read without the mutex
  // because no job can still be writing to it.
  for (auto& f : done) f.get();
  busy.get();
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4}));
}

TEST(JobQueueTest, StopWaitsForTheRunningJobAndDropsTheRest) {
  JobQueue jobs(1);
  std::atomic<bool> started{false}, finished{false};
  auto running = jobs.Add([&] {
    started = true;
    // The sleep keeps the job running while Stop is called. Since finished is set only afterwards,
    // a Stop that returned early would leave it false.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
    return 1;
  });
  std::vector<std::future<int>> waiting;
  for (int i = 0; i < 3; ++i) waiting.push_back(jobs.Add([] { return 2; }));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!started && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  ASSERT_TRUE(started) << "the first job never started";
  jobs.Stop();
  EXPECT_TRUE(finished) << "the running job ended before Stop returned";
  EXPECT_EQ(running.get(), 1);
  // A dropped job never sets its result, so get() throws instead of blocking for ever.
  for (auto& f : waiting) EXPECT_THROW(f.get(), std::future_error);
  EXPECT_THROW(jobs.Add([] { return 3; }).get(), std::future_error) << "added after the stop";
  EXPECT_EQ(jobs.Threads(), 0);
}

}  // namespace
