#include "scan/workerpool.h"

TWorkerPool& TWorkerPool::Shared() {
  static TWorkerPool pool;
  return pool;
}

TWorkerPool::~TWorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
  }
  // The lock is released before joining, since Loop needs it to wake and end.
  for (std::thread& t : threads_) t.join();
}

std::unique_ptr<TWorkerPool::TJob> TWorkerPool::Start(int n, std::function<void()> work) {
  auto job = std::make_unique<TJob>();
  job->work_ = std::move(work);
  job->running_ = n;
  std::lock_guard<std::mutex> lock(mutex_);
  for (int i = 0; i < n; ++i) tasks_.push_back(job.get());
  // With 8 entries queued and 3 threads idle, 5 are started; a negative difference starts none.
  int missing = static_cast<int>(tasks_.size()) - idle_;
  for (int i = 0; i < missing; ++i) threads_.emplace_back([this] { Loop(); });
  wake_.notify_all();
  return job;
}

void TWorkerPool::TJob::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return running_ == 0; });
}

void TWorkerPool::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  ++idle_;
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    --idle_;
    if (tasks_.empty()) return;
    TJob* job = tasks_.back();
    tasks_.pop_back();
    lock.unlock();
    job->work_();
    lock.lock();
    // Counted idle before the waiter hears the job is done: a job started
    // as soon as Wait returns takes this thread instead of making another.
    ++idle_;
    {
      // The waiter frees the job once it sees the count reach 0 under this
      // lock: nothing of the job is touched after it.
      std::lock_guard<std::mutex> jobLock(job->mutex_);
      if (--job->running_ == 0) job->done_.notify_all();
    }
  }
}
