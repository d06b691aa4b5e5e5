#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/stream.h"

namespace tv {

// A stream over bytes in memory, for formats that are built or checked as a
// whole before they meet a file (help files, colour files, archives). Reading
// past the end fails the stream with stReadError and yields zeros.
class TMemoryStream : public TStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string_view bytes) : bytes_(bytes) {}

  void Read(void* buf, size_t n) override;
  void Write(const void* buf, size_t n) override;
  int64_t GetPos() override { return static_cast<int64_t>(pos_); }
  int64_t GetSize() override { return static_cast<int64_t>(bytes_.size()); }
  // A position beyond the end fails the stream.
  void Seek(int64_t pos) override;
  void Truncate() override { bytes_.resize(pos_); }

  // Overwrites bytes already written, at pos, leaving the position alone.
  void PatchU32(size_t pos, uint32_t v);
  size_t Remaining() const { return bytes_.size() - pos_; }
  const std::string& Bytes() const { return bytes_; }
  std::string TakeBytes() { return std::move(bytes_); }

private:
  std::string bytes_;
  size_t pos_ = 0;
};

}  // namespace tv
