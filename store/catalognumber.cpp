/*
 * Converts between catalog numbers and the five-character field, in both directions through the
 * one letter table. A letter's place in it plus 10 gives the leading two digits.
 */
#include "store/catalognumber.h"

#include <cstdio>

namespace {

constexpr std::string_view kLetters = "ABCDEFGHJKLMNPQRSTUVWXYZ";  // 10..33

std::string_view Trimmed(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

bool AllDigits(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<std::string> CatalogText(long number) {
  if (number < 0 || number > kMaxCatalog) return std::nullopt;
  if (number > kMaxAlpha5Catalog) return std::string(kCatalogMarker);
  char text[16];
  if (number <= 99999) {
    std::snprintf(text, sizeof text, "%05ld", number);  // as two-line files write it
  } else {
    // For 270001, 27 - 10 = 17 picks T and the rest is 0001, giving "T0001".
    std::snprintf(text, sizeof text, "%c%04ld", kLetters[number / 10000 - 10], number % 10000);
  }
  return std::string(text);
}

std::optional<long> CatalogNumber(std::string_view text) {
  std::string_view t = Trimmed(text);
  if (t.empty() || t.size() > 5) return std::nullopt;
  long high = 0;
  // Only a full five characters may start with a letter, so "A123" is refused below as not all
  // digits.
  if (t.size() == 5 && !AllDigits(t.substr(0, 1))) {
    char c = t[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    std::size_t at = kLetters.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    high = static_cast<long>(at) + 10;
    t.remove_prefix(1);
  }
  if (!AllDigits(t)) return std::nullopt;
  long low = 0;
  for (char c : t) low = low * 10 + (c - '0');
  // "T0001" gives 27 * 10000 + 1 = 270001; without a letter high is 0.
  return high * 10000 + low;
}

bool IsCatalogMarker(std::string_view text) { return text == kCatalogMarker; }
