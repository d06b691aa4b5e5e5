#include "platform/dos/textlines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/dos/doserror.h"

namespace dos {
namespace {
constexpr char kCtrlZ = 0x1A;
// The first window of a file that gives no size (a device, a pipe).
constexpr std::size_t kUnsizedWindow = 65536;
// Sixteen bytes compared as one.
typedef char TSixteen __attribute__((vector_size(16)));

bool Stops(char c) { return c == '\n' || c == '\r' || c == kCtrlZ; }
}  // namespace

int TTextLines::Open(const std::string& dosPath) {
  Close();
  status_ = file_.Open(dosPath, TOpenMode::kRead);
  if (status_ != kOk) return status_;
  std::int64_t size = 0;
  if (file_.Size(size) != kOk) size = 0;
  // One byte beyond the size, so the read that fills the window also meets
  // the end of the file.
  std::size_t want = size > 0 ? static_cast<std::size_t>(size) + 1 : kUnsizedWindow;
  Reserve(std::min(want, window_));
  fileDone_ = stopped_ = false;
  fromStart_ = true;
  return kOk;
}

void TTextLines::Close() {
  file_.Close();
  pos_ = len_ = 0;
  fileDone_ = stopped_ = fromStart_ = true;
}

void TTextLines::Reserve(std::size_t bytes) {
  if (bytes <= capacity_) return;
  auto grown = std::make_unique_for_overwrite<char[]>(bytes);
  if (len_ > 0) std::memcpy(grown.get(), buf_.get(), len_);
  buf_ = std::move(grown);
  capacity_ = bytes;
}

void TTextLines::Refill(std::size_t keepFrom, std::size_t keepLen) {
  if (keepFrom != 0 || keepLen != len_) fromStart_ = false;
  if (keepLen > 0 && keepFrom != 0) std::memmove(buf_.get(), buf_.get() + keepFrom, keepLen);
  len_ = keepLen;
  // Only a line that fills the whole window makes it grow.
  if (len_ == capacity_) Reserve(std::max<std::size_t>(capacity_ * 2, 64));
  std::size_t room = capacity_ - len_;
  std::size_t got = 0;
  int rc = file_.Read(buf_.get() + len_, room, got);
  if (rc != kOk) {
    // What the failed read gave is dropped, as the line reader drops it.
    status_ = rc;
    fileDone_ = true;
    return;
  }
  len_ += got;
  // The file reads on until it ends, so less than asked for is its end.
  if (got < room) fileDone_ = true;
}

std::size_t TTextLines::StopAt(std::size_t from) const {
  // Sixteen bytes at a time: each compared with the three stops at once.
  const char* p = buf_.get() + from;
  const char* end = buf_.get() + len_;
  while (std::endian::native == std::endian::little && end - p >= 16) {
    TSixteen bytes;
    std::memcpy(&bytes, p, 16);
    auto stops = (bytes == '\n') | (bytes == '\r') | (bytes == kCtrlZ);  // 0xFF where a stop is
    std::uint64_t half[2];
    std::memcpy(half, &stops, 16);
    if ((half[0] | half[1]) != 0) {
      int second = half[0] == 0 ? 1 : 0;
      const char* stop = p + 8 * second + std::countr_zero(half[second]) / 8;
      return static_cast<std::size_t>(stop - buf_.get());
    }
    p += 16;
  }
  for (; p < end; ++p)
    if (Stops(*p)) break;
  return static_cast<std::size_t>(p - buf_.get());
}

bool TTextLines::Eof() {
  if (stopped_) return true;
  if (pos_ == len_) {
    if (fileDone_) return true;
    Refill(pos_, 0);
    pos_ = 0;
    if (len_ == 0) return true;
  }
  return buf_[pos_] == kCtrlZ;
}

bool TTextLines::ReadLine(std::string_view& line, std::size_t maxLen) {
  line = {};
  if (Eof()) {
    stopped_ = true;
    return false;
  }
  std::size_t start = pos_;
  std::size_t scan = pos_;
  for (;;) {
    std::size_t p = StopAt(scan);
    if (p < len_) {
      line = std::string_view(buf_.get() + start, std::min(p - start, maxLen));
      char c = buf_[p];
      if (c == kCtrlZ) {
        pos_ = p;
        stopped_ = true;
        return true;
      }
      pos_ = p + 1;
      if (c == '\r') {
        if (pos_ == len_ && !fileDone_) {
          // Whether an LF follows is in the next part of the file.
          std::size_t n = line.size();
          Refill(start, n);
          line = std::string_view(buf_.get(), n);
          pos_ = n;
        }
        if (pos_ < len_ && buf_[pos_] == '\n') ++pos_;
      }
      return true;
    }
    if (fileDone_) {
      pos_ = len_;
      if (status_ != kOk) {
        stopped_ = true;
        line = {};
        return false;
      }
      // The last line, with no end of its own.
      line = std::string_view(buf_.get() + start, std::min(len_ - start, maxLen));
      return true;
    }
    // The line goes on past the window: what of it is kept moves to the
    // window's start, the rest of the line is read after it.
    std::size_t kept = std::min(len_ - start, maxLen);
    Refill(start, kept);
    start = 0;
    scan = kept;
  }
}

bool TTextLines::MayHold(char c) {
  if (Eof()) return false;
  // Eof has filled the window if it was empty.
  if (!fileDone_ || status_ != kOk) return true;
  return std::memchr(buf_.get() + pos_, c, len_ - pos_) != nullptr;
}

int TTextLines::Rewind() {
  if (!file_.IsOpen()) return kFileNotOpen;
  if (fromStart_ && status_ == kOk) {
    pos_ = 0;
    stopped_ = false;
    return kOk;
  }
  status_ = file_.Seek(0);
  pos_ = len_ = 0;
  fromStart_ = true;
  fileDone_ = stopped_ = status_ != kOk;
  return status_;
}

}  // namespace dos
