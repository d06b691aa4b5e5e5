// The scan's kept threads: each job gets its threads at once, jobs from
// two callers do not wait on each other, and a later job reuses threads.
#include "scan/workerpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <set>

namespace {

// True when all n arrive within a generous bound: they ran at once.
bool MeetAll(std::latch& meet) {
  meet.count_down();
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!meet.try_wait())
    if (std::chrono::steady_clock::now() > until) return false;
  return true;
}

TEST(WorkerPool, AJobsThreadsRunAtOnceAndComeBackForTheNext) {
  TWorkerPool pool;
  std::mutex m;
  std::set<std::thread::id> first, second;
  std::atomic<int> met{0};
  for (auto* ids : {&first, &second}) {
    std::latch meet(5);
    auto job = pool.Start(5, [&] {
      if (MeetAll(meet)) ++met;
      std::lock_guard<std::mutex> lock(m);
      ids->insert(std::this_thread::get_id());
    });
    job->Wait();
  }
  EXPECT_EQ(10, met.load());
  EXPECT_EQ(5u, first.size());
  EXPECT_EQ(first, second);
}

TEST(WorkerPool, JobsFromTwoCallersEachGetTheirThreads) {
  TWorkerPool pool;
  std::atomic<int> met{0};
  std::latch bothStarted(2);
  auto caller = [&] {
    std::latch meet(3);
    bothStarted.arrive_and_wait();
    auto job = pool.Start(3, [&] {
      if (MeetAll(meet)) ++met;
    });
    job->Wait();
  };
  std::thread a(caller), b(caller);
  a.join();
  b.join();
  EXPECT_EQ(6, met.load());
}

}  // namespace
