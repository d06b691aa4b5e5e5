#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept from one scan to the next: making and ending a thread per
// core was a millisecond of every scan. Jobs from several callers at once
// each get threads of their own; the pool grows to what they need at once.
class TWorkerPool {
public:
  // The one the program's scans share.
  static TWorkerPool& Shared();

  TWorkerPool() = default;
  ~TWorkerPool();
  TWorkerPool(const TWorkerPool&) = delete;
  TWorkerPool& operator=(const TWorkerPool&) = delete;

  // work runs on n threads at once until Wait.
  class TJob {
  public:
    // Returns once every thread has come back from work.
    void Wait();

  private:
    friend class TWorkerPool;
    std::function<void()> work_;
    std::mutex mutex_;
    std::condition_variable done_;
    int running_ = 0;
  };
  std::unique_ptr<TJob> Start(int n, std::function<void()> work);

private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<TJob*> tasks_;  // a job once for each thread it wants
  int idle_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
