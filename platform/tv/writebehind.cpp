#include "platform/tv/writebehind.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/doserror.h"

namespace tv {

namespace {
// Writes of whole pages from page boundaries never make the system read the
// old contents of a page it no longer holds.
constexpr size_t kPage = 4096;
}  // namespace

TWriteBehindStream::TWriteBehindStream(const std::string& fileName, size_t bufSize)
    : TDosStream(fileName, stRewrite), fill_(std::max(bufSize, kPage) / kPage * kPage), queued_(fill_.size()) {
  if (status != stOk) return;
  regular_ = file_.IsRegularFile();
  thread_ = std::thread([this] { Run(); });
}

TWriteBehindStream::~TWriteBehindStream() {
  if (!thread_.joinable()) return;
  Drain();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TWriteBehindStream::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return queuedLen_ > 0 || closing_; });
    if (queuedLen_ == 0) return;
    size_t n = queuedLen_;
    bool failed = failure_ != 0;
    lock.unlock();
    // After a failure the rest is dropped: the file ends where it failed.
    int rc = failed ? dos::kOk : file_.Write(queued_.data(), n);
    lock.lock();
    if (!failed) {
      if (rc == dos::kOk) {
        written_ += static_cast<int64_t>(n);
      } else {
        failure_ = rc;
      }
    }
    queuedLen_ = 0;
    changed_.notify_all();
  }
}

void TWriteBehindStream::TakeFailure() {
  if (failure_ != 0 && status == stOk) Error(stWriteError, failure_);
}

void TWriteBehindStream::HandOver(size_t n) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queuedLen_ == 0; });
  TakeFailure();
  if (status != stOk) return;
  size_t rest = fillLen_ - n;
  std::memcpy(queued_.data(), fill_.data() + n, rest);
  fill_.swap(queued_);
  queuedLen_ = n;
  fillLen_ = rest;
  changed_.notify_all();
}

void TWriteBehindStream::Write(const void* buf, size_t n) {
  if (status != stOk) return;
  const char* in = static_cast<const char*>(buf);
  while (n > 0) {
    size_t take = std::min(n, fill_.size() - fillLen_);
    std::memcpy(fill_.data() + fillLen_, in, take);
    fillLen_ += take;
    pos_ += static_cast<int64_t>(take);
    in += take;
    n -= take;
    if (fillLen_ == fill_.size()) {
      HandOver(fillLen_);
      if (status != stOk) return;
    }
  }
}

int64_t TWriteBehindStream::GetPos() { return status == stOk ? pos_ : -1; }

void TWriteBehindStream::Flush() {
  if (status != stOk) return;
  // The bytes up to the buffer's last page boundary in the file.
  size_t whole = fillLen_ - static_cast<size_t>(pos_ % static_cast<int64_t>(kPage));
  if (whole > 0 && whole <= fillLen_) {
    HandOver(whole);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  TakeFailure();
}

void TWriteBehindStream::Drain() {
  if (!thread_.joinable()) return;
  if (status == stOk && fillLen_ > 0) HandOver(fillLen_);
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queuedLen_ == 0; });
  TakeFailure();
  if (status != stOk || !regular_) return;
  // The thread is idle: the file is the caller's until the next hand-over.
  if (int rc = file_.Truncate(); rc != dos::kOk) Error(stWriteError, rc);
}

int64_t TWriteBehindStream::Written() {
  std::lock_guard<std::mutex> lock(mutex_);
  return written_;
}

void TWriteBehindStream::Read(void* buf, size_t n) {
  std::memset(buf, 0, n);
  Error(stReadError, dos::kInvalidFunction);
}

int64_t TWriteBehindStream::GetSize() {
  Error(stError, dos::kInvalidFunction);
  return -1;
}

void TWriteBehindStream::Seek(int64_t) { Error(stError, dos::kInvalidFunction); }

void TWriteBehindStream::Truncate() { Error(stError, dos::kInvalidFunction); }

}  // namespace tv
