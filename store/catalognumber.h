#pragma once

#include <optional>
#include <string>
#include <string_view>

// Catalog numbers in the five characters of a record's `Catalog` field.
// Up to 99999 the number itself; 100000..339999 the Alpha-5 form, a letter
// for the leading two digits (A = 10 .. Z = 33, I and O skipped, since they
// read as 1 and 0): 100000 = "A0000", 339999 = "Z9999". Larger numbers have
// no five-character form and get kCatalogMarker instead; the full number
// then lives only in the companion data, and anything that matches
// satellites must use that, never the marker.
inline constexpr long kMaxAlpha5Catalog = 339999;
inline constexpr long kMaxCatalog = 999999999;
inline constexpr const char* kCatalogMarker = "*****";

// The field text of a number: five digits with leading zeros up to 99999,
// Alpha-5 up to 339999, the marker above; nothing for a negative number or
// one beyond kMaxCatalog.
std::optional<std::string> CatalogText(long number);

// The number a field text stands for: digits (blanks around them allowed)
// or Alpha-5; nothing for the marker, blanks or anything else.
std::optional<long> CatalogNumber(std::string_view text);

// True when the field holds the marker of a number with no short form.
bool IsCatalogMarker(std::string_view text);
