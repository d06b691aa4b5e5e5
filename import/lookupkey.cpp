#include "import/lookupkey.h"

#include <cstdint>
#include <cstring>

std::size_t TLookupKey::Hash() const {
  // The four words of the key, each mixed in by a multiply and a shift.
  std::uint64_t h = 0x9E3779B97F4A7C15u;
  for (std::size_t at = 0; at < bytes_.size(); at += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes_.data() + at, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDu;
    h ^= h >> 32;
  }
  return static_cast<std::size_t>(h);
}

TLookupKey NameLookupKey(const TShortString<30>& name) {
  static_assert(TShortString<30>::kCapacity <= TLookupKey::kMaxLength, "a whole name fits its key");
  char text[TShortString<30>::kCapacity];
  std::size_t n = 0;
  for (char c : name.View())
    if (c != ' ') text[n++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return TLookupKey(std::string_view(text, n));
}
