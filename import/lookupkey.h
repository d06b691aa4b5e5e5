#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "orbit/shortstring.h"

// A key a merge looks records up by: a short text held in place, so that
// making, hashing and comparing one allocates nothing. Two keys are equal
// when their texts are.
class TLookupKey {
public:
  static constexpr std::size_t kMaxLength = 31;

  TLookupKey() = default;
  // The first kMaxLength characters of text (callers keep to them: a
  // record's name or catalog key is shorter).
  explicit TLookupKey(std::string_view text) {
    std::size_t n = text.size() < kMaxLength ? text.size() : kMaxLength;
    for (std::size_t i = 0; i < n; ++i) bytes_[i] = text[i];
    bytes_[kMaxLength] = static_cast<char>(n);
  }

  bool Empty() const { return bytes_[kMaxLength] == 0; }
  std::size_t Size() const { return static_cast<unsigned char>(bytes_[kMaxLength]); }
  std::string_view View() const { return std::string_view(bytes_.data(), Size()); }
  std::size_t Hash() const;

  friend bool operator==(const TLookupKey&, const TLookupKey&) = default;

private:
  // The text, zeros after it, and in the last byte its length.
  std::array<char, kMaxLength + 1> bytes_{};
};

struct TLookupKeyHash {
  std::size_t operator()(const TLookupKey& key) const { return key.Hash(); }
};

// The key of a record's name as names are compared (NameKey): spaces
// removed, letters upper-cased.
TLookupKey NameLookupKey(const TShortString<30>& name);
