#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A length-prefixed text of at most N characters, as records hold their
// names. It never allocates, so records holding it copy cheaply, and the
// bytes past the length are kept as they are so a record read from a file
// writes back unchanged.
template <std::size_t N>
struct TShortString {
  static_assert(N <= 255, "the length is one byte");
  static constexpr std::size_t kCapacity = N;

  std::uint8_t length = 0;
  std::array<char, N> chars{};

  TShortString() = default;
  TShortString(std::string_view text) { Assign(text); }

  // Longer texts are cut to N characters.
  void Assign(std::string_view text) {
    std::size_t n = text.size() < N ? text.size() : N;
    for (std::size_t i = 0; i < n; ++i) chars[i] = text[i];
    length = static_cast<std::uint8_t>(n);
  }
  TShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  // A stored length above N (a damaged file) is read as N.
  std::size_t Size() const { return length < N ? length : N; }
  std::string_view View() const { return std::string_view(chars.data(), Size()); }
  std::string Str() const { return std::string(View()); }
  bool Empty() const { return Size() == 0; }

  friend bool operator==(const TShortString& a, const TShortString& b) { return a.View() == b.View(); }
  friend bool operator==(const TShortString& a, std::string_view b) { return a.View() == b; }
};
