#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tv {

// Fields written straight into bytes already sized for them, in the streams'
// little-endian order and with TStream's names, so one template writes a
// format to either. For records made by the thousand, where a virtual call
// per field costs more than the field.
class TByteWriter {
public:
  explicit TByteWriter(char* at) : at_(at) {}

  void Write(const void* buf, std::size_t n) {
    std::memcpy(at_, buf, n);
    at_ += n;
  }
  void WriteU8(std::uint8_t v) { *at_++ = static_cast<char>(v); }
  void WriteU16(std::uint16_t v) {
    WriteU8(static_cast<std::uint8_t>(v));
    WriteU8(static_cast<std::uint8_t>(v >> 8));
  }
  void WriteI16(std::int16_t v) { WriteU16(static_cast<std::uint16_t>(v)); }
  void WriteU64(std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
      Write(&v, sizeof v);
    } else {
      for (int i = 0; i < 8; ++i) WriteU8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
  }
  void WriteDouble(double v) { WriteU64(std::bit_cast<std::uint64_t>(v)); }

  // Where the next byte goes.
  const char* At() const { return at_; }

private:
  char* at_;
};

}  // namespace tv
