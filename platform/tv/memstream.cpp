/*
 * Reads and writes a byte string at one shared position; once the stream has failed, reads give
 * zeros and writes do nothing.
 */
#include "platform/tv/memstream.h"

#include <cstring>

namespace tv {

void TMemoryStream::Read(void* buf, size_t n) {
  // A read is all or nothing: asking for 4 bytes with 3 left gives four zeros and moves to the
  // end.
  if (status != stOk || bytes_.size() - pos_ < n) {
    std::memset(buf, 0, n);
    if (status == stOk) Error(stReadError, 0);
    pos_ = bytes_.size();
    return;
  }
  std::memcpy(buf, bytes_.data() + pos_, n);
  pos_ += n;
}

void TMemoryStream::Write(const void* buf, size_t n) {
  if (status != stOk) return;
  const char* p = static_cast<const char*>(buf);
  if (pos_ == bytes_.size()) {
    bytes_.append(p, n);
  } else {
    // An overwrite that runs past the end grows the string first: 4 bytes at position 8 of 10 make
    // 12.
    if (bytes_.size() - pos_ < n) bytes_.resize(pos_ + n);
    std::memcpy(bytes_.data() + pos_, p, n);
  }
  pos_ += n;
}

void TMemoryStream::Seek(int64_t pos) {
  if (pos < 0 || static_cast<uint64_t>(pos) > bytes_.size()) {
    Error(stReadError, 0);
    return;
  }
  pos_ = static_cast<size_t>(pos);
}

void TMemoryStream::PatchU32(size_t pos, uint32_t v) {
  // The low byte goes first on any machine.
  for (int i = 0; i < 4 && pos + i < bytes_.size(); ++i) bytes_[pos + i] = static_cast<char>(v >> (8 * i));
}

}  // namespace tv
