#pragma once
#include <bitset>
#include <string_view>

// The set of characters an input line lets the user type.
class TCharSet {
public:
  TCharSet() = default;
  explicit TCharSet(std::string_view chars) { Add(chars); }

  TCharSet& Add(std::string_view chars) {
    for (char c : chars) bits.set(static_cast<unsigned char>(c));
    return *this;
  }
  TCharSet& AddRange(unsigned char first, unsigned char last) {
    for (unsigned c = first; c <= last; ++c) bits.set(c);
    return *this;
  }
  bool Contains(unsigned char c) const { return bits.test(c); }
  bool operator==(const TCharSet&) const = default;

private:
  std::bitset<256> bits;
};

// Integer lines: the minus sign and the digits.
const TCharSet& LongInputChars();
// Real lines: the minus sign, the decimal point and the digits — no exponent
// letter and no plus sign, so a typed value is always plain fixed notation.
const TCharSet& RealInputChars();

// Whether a key with character `ch` goes on to the input line. Extended keys
// (character 0) and the keys that work the dialog — Esc, Enter, Backspace and
// Tab — always pass; any other character must be in the set.
bool FilterPasses(const TCharSet& accepted, unsigned char ch);
