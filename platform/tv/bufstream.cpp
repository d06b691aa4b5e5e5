/*
 * Buffers a file stream with one block that serves either reading or pending writes, dirty_
 * telling which. Callers move only the logical position pos_; the file itself is positioned just
 * before a transfer. Switching from writing to reading, or writing at another place, first sends
 * the pending run out. Once status is no longer stOk, Read gives zeros and the other operations do
 * nothing.
 */
#include "platform/tv/bufstream.h"

#include <algorithm>
#include <cstring>

#include "platform/dos/doserror.h"

namespace tv {

TBufStream::TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize)
    : TDosStream(fileName, mode), buffer_(bufSize == 0 ? 1 : bufSize) {}

// The base class part is still alive here, so file_ can take the last bytes.
TBufStream::~TBufStream() { Flush(); }

bool TBufStream::FlushBuffer() {
  if (dirty_) {
    // Cleared before the attempt, so a failed write is not repeated by a later flush.
    dirty_ = false;
    if (int rc = file_.Seek(bufStart_); rc != dos::kOk) {
      Error(stWriteError, rc);
    } else if (int rc2 = file_.Write(buffer_.data(), bufLen_); rc2 != dos::kOk) {
      Error(stWriteError, rc2);
    }
  }
  bufLen_ = 0;
  return status == stOk;
}

void TBufStream::Read(void* buf, size_t n) {
  char* out = static_cast<char*>(buf);
  if (status != stOk) {
    std::memset(out, 0, n);
    return;
  }
  if (dirty_ && !FlushBuffer()) {
    std::memset(out, 0, n);
    return;
  }
  size_t done = 0;
  while (done < n) {
    if (pos_ >= bufStart_ && pos_ < bufStart_ + static_cast<int64_t>(bufLen_)) {
      // With bufStart_ 100, 50 valid bytes and pos_ 120, off is 20 and at most 30 bytes come from
      // the buffer.
      size_t off = static_cast<size_t>(pos_ - bufStart_);
      size_t take = std::min(n - done, bufLen_ - off);
      std::memcpy(out + done, buffer_.data() + off, take);
      done += take;
      pos_ += static_cast<int64_t>(take);
      continue;
    }
    bufStart_ = pos_;
    bufLen_ = 0;
    size_t got = 0;
    int rc = file_.Seek(pos_);
    if (rc == dos::kOk) rc = file_.Read(buffer_.data(), buffer_.size(), got);
    bufLen_ = got;
    if (rc != dos::kOk || got == 0) {
      // Too few bytes clears the whole output, including what was already copied. At a plain end
      // of file rc is still kOk.
      std::memset(out, 0, n);
      Error(stReadError, rc);
      return;
    }
  }
}

void TBufStream::Write(const void* buf, size_t n) {
  if (status != stOk) return;
  const char* in = static_cast<const char*>(buf);
  // Continue the pending run when the write follows on from it.
  if (!(dirty_ && pos_ == bufStart_ + static_cast<int64_t>(bufLen_))) {
    if (!FlushBuffer()) return;
    bufStart_ = pos_;
  }
  size_t done = 0;
  while (done < n) {
    // With an empty buffer of 4, a write of 10 bytes sends out 4 and 4 and leaves 2 pending.
    if (bufLen_ == buffer_.size()) {
      if (!FlushBuffer()) return;
      bufStart_ = pos_;
    }
    size_t take = std::min(n - done, buffer_.size() - bufLen_);
    std::memcpy(buffer_.data() + bufLen_, in + done, take);
    bufLen_ += take;
    dirty_ = true;
    done += take;
    pos_ += static_cast<int64_t>(take);
  }
}

int64_t TBufStream::GetPos() { return status == stOk ? pos_ : -1; }

int64_t TBufStream::GetSize() {
  if (status != stOk) return -1;
  int64_t size = TDosStream::GetSize();
  // Pending bytes may reach past the file's end: a file of 100 with 30 bytes pending at 90 counts
  // as 120.
  if (dirty_) size = std::max(size, bufStart_ + static_cast<int64_t>(bufLen_));
  return size;
}

void TBufStream::Seek(int64_t pos) {
  if (status != stOk) return;
  if (pos < 0) {
    Error(stError, dos::kSeekError);
    return;
  }
  pos_ = pos;
}

void TBufStream::Truncate() {
  if (status != stOk || !FlushBuffer()) return;
  // A flush or a refill may have left the file elsewhere than pos_.
  file_.Seek(pos_);
  TDosStream::Truncate();
}

void TBufStream::Flush() {
  if (status == stOk) FlushBuffer();
}

}  // namespace tv
