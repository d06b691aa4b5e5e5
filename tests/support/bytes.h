#pragma once
// File bytes written out field by field, little-endian, as the format tables
// give them.
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace owttest {

// Self is the writer that derives from this one, so that fields of its own
// chain with these.
template <class Self>
class TByteWriter {
public:
  Self& U8(std::uint8_t v) {
    s_ += static_cast<char>(v);
    return self();
  }
  Self& U16(std::uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
  Self& Dbl(double v) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(bits >> (8 * i)));
    return self();
  }
  // Three doubles: x, y, z.
  template <class V>
  Self& Vec(const V& v) {
    return Dbl(v.x).Dbl(v.y).Dbl(v.z);
  }
  // A length byte (the text's, unless length says otherwise), then room
  // characters: the text, then filler.
  Self& Str(const std::string& text, std::size_t room, char filler = '\0', int length = -1) {
    U8(static_cast<std::uint8_t>(length < 0 ? text.size() : length));
    std::string field = text;
    field.resize(room, filler);
    s_ += field;
    return self();
  }
  Self& Raw(const std::string& b) {
    s_ += b;
    return self();
  }
  Self& Raw(std::initializer_list<std::uint8_t> bytes) {
    for (auto c : bytes) U8(c);
    return self();
  }
  const std::string& str() const { return s_; }
  std::size_t size() const { return s_.size(); }

private:
  Self& self() { return static_cast<Self&>(*this); }
  std::string s_;
};

class TBytes : public TByteWriter<TBytes> {};

}  // namespace owttest
