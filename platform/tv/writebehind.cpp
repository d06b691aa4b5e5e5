#include "platform/tv/writebehind.h"

#include <cstring>
#include <string_view>

#include "platform/dos/doserror.h"

namespace tv {

namespace {
constexpr int64_t kPage = 4096;
// Written pieces kept for their room: how many, and how large at most.
constexpr std::size_t kMostSpares = 8192;
constexpr std::size_t kLargestSpare = std::size_t{4} << 20;
constexpr std::size_t kMostSpareBytes = std::size_t{64} << 20;
}  // namespace

TWriteBehindStream::TWriteBehindStream(const std::string& fileName, size_t bufSize)
    : TDosStream(fileName, stRewrite), bufSize_(bufSize == 0 ? 1 : bufSize) {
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
    changed_.notify_all();
  }
  thread_.join();
  // Freed by a thread of their own: the caller need not wait for it.
  for (std::string& piece : stash_) spare_.push_back(std::move(piece));
  for (std::string& piece : done_) spare_.push_back(std::move(piece));
  if (!spare_.empty()) std::thread([spare = std::move(spare_)]() mutable { spare.clear(); }).detach();
}

void TWriteBehindStream::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !queued_.empty() || closing_; });
    if (queued_.empty()) return;
    std::vector<std::string> batch;
    batch.swap(queued_.front().pieces);
    bool last = queued_.front().last;
    bool failed = failure_ != 0;
    lock.unlock();
    // After a failure the rest is dropped: the file ends where it failed.
    if (!failed) WriteBatch(batch, last);
    // The pieces' room goes back to the caller, up to a bound; the rest is
    // freed while the caller gathers the next ones (they were made on other
    // threads, which makes freeing them slow), the last left for the
    // destructor to give away.
    std::vector<std::string> keep;
    for (std::string& piece : batch) {
      if (piece.capacity() > kLargestSpare) continue;
      piece.clear();
      keep.push_back(std::move(piece));
    }
    lock.lock();
    queued_.pop_front();
    for (std::string& piece : keep) {
      if (spare_.size() >= kMostSpares || spareBytes_ + piece.capacity() > kMostSpareBytes) break;
      spareBytes_ += piece.capacity();
      spare_.push_back(std::move(piece));
    }
    changed_.notify_all();
    done_.swap(batch);
    lock.unlock();
    batch.clear();
    keep.clear();
    lock.lock();
  }
}

void TWriteBehindStream::WriteBatch(std::vector<std::string>& batch, bool last) {
  std::vector<std::string_view> views;
  views.reserve(batch.size() + 1);
  int64_t total = static_cast<int64_t>(carry_.size());
  if (!carry_.empty()) views.emplace_back(carry_);
  for (const std::string& piece : batch) {
    views.emplace_back(piece);
    total += static_cast<int64_t>(piece.size());
  }
  // Up to the last page boundary, unless the file ends here for now.
  int64_t end = offset_ + total;
  int64_t upTo = last ? end : std::max(offset_, end / kPage * kPage);
  int64_t n = upTo - offset_;
  int rc = dos::kOk;
  // Bytes that reached the file, also those of a write cut short: the
  // records among them are in the file however the write ended.
  std::size_t went = 0;
  if (n > 0) {
    // The views that make up the first n bytes; the part of one cut there.
    std::vector<std::string_view> head;
    int64_t left = n;
    for (std::string_view v : views) {
      if (left == 0) break;
      size_t take = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(v.size())));
      head.push_back(v.substr(0, take));
      left -= static_cast<int64_t>(take);
    }
    rc = file_.WritePieces(head, &went);
  }
  // What lies past upTo waits as the next carry.
  std::string rest;
  int64_t skip = n;
  for (std::string_view v : views) {
    auto size = static_cast<int64_t>(v.size());
    if (skip >= size) {
      skip -= size;
      continue;
    }
    rest.append(v.substr(static_cast<size_t>(skip)));
    skip = 0;
  }
  carry_.swap(rest);
  int64_t from = offset_;
  offset_ = upTo;
  std::lock_guard<std::mutex> lock(mutex_);
  written_ = from + static_cast<int64_t>(went);
  if (rc != dos::kOk) failure_ = rc;
}

void TWriteBehindStream::TakeFailure() {
  if (failure_ != 0 && status == stOk) Error(stWriteError, failure_);
}

void TWriteBehindStream::CloseCopy() {
  if (copy_.empty()) return;
  pieces_.push_back(std::move(copy_));
  copy_.clear();
}

bool TWriteBehindStream::HandOver(bool wait, bool last) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (queued_.size() >= kMostQueued && !wait) {
    TakeFailure();
    return false;
  }
  changed_.wait(lock, [this] { return queued_.size() < kMostQueued; });
  TakeFailure();
  if (status != stOk) return false;
  queued_.push_back({std::move(pieces_), last});
  pieces_.clear();
  pieceBytes_ = 0;
  if (stash_.empty()) {
    stash_.swap(spare_);
    spareBytes_ = 0;
  }
  changed_.notify_all();
  return true;
}

void TWriteBehindStream::Write(const void* buf, size_t n) {
  if (status != stOk || n == 0) return;
  if (copy_.capacity() < bufSize_) copy_.reserve(bufSize_);
  copy_.append(static_cast<const char*>(buf), n);
  pieceBytes_ += n;
  pos_ += static_cast<int64_t>(n);
  if (pieceBytes_ >= bufSize_) {
    CloseCopy();
    HandOver(true, false);
  }
}

void TWriteBehindStream::WriteTaken(std::string& bytes) {
  if (status != stOk) {
    bytes.clear();
    return;
  }
  if (bytes.empty()) return;
  CloseCopy();
  pieceBytes_ += bytes.size();
  pos_ += static_cast<int64_t>(bytes.size());
  pieces_.push_back(std::move(bytes));
  bytes.clear();
  if (!stash_.empty()) {
    bytes.swap(stash_.back());
    stash_.pop_back();
  }
  if (pieceBytes_ >= bufSize_) HandOver(true, false);
}

int64_t TWriteBehindStream::GetPos() { return status == stOk ? pos_ : -1; }

void TWriteBehindStream::Flush() {
  if (status != stOk) return;
  CloseCopy();
  if (pieces_.empty()) {
    std::lock_guard<std::mutex> lock(mutex_);
    TakeFailure();
    return;
  }
  // While the thread still writes the last hand-over the pieces gather on:
  // a caller that waited here would wait on the disk after all.
  HandOver(false, false);
}

void TWriteBehindStream::Drain() {
  if (!thread_.joinable()) return;
  if (status == stOk) {
    CloseCopy();
    HandOver(true, true);
  }
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return queued_.empty(); });
  TakeFailure();
  if (status != stOk || !regular_) return;
  // The thread is idle: the file is the caller's until the next hand-over.
  if (int rc = file_.Truncate(); rc != dos::kOk) Error(stWriteError, rc);
}

void TWriteBehindStream::WriteRest() {
  if (!thread_.joinable() || status != stOk) return;
  CloseCopy();
  HandOver(true, true);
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
