#pragma once

#include <string>
#include <string_view>

// Text operations whose exact results the files and listings depend on.
// Results are at most 255 characters, like the records' texts.

inline constexpr std::size_t kMaxText = 255;

std::string UpperCase(std::string_view s);
std::string RemoveSpaces(std::string_view s);
// The form names are compared in: spaces removed, letters upper-cased.
std::string NameKey(std::string_view s);
// Keeps only "-", ".", digits, "E" and "e".
std::string KeepNumberChars(std::string_view s);

// How TrimLeft treats a text of spaces only: the main program keeps its last
// space, the installer empties it.
enum class TTrimSpaces { KeepLast, Empty };
std::string TrimLeft(std::string_view s, TTrimSpaces allSpaces = TTrimSpaces::KeepLast);
std::string TrimRight(std::string_view s);

// n spaces, at most 240.
std::string Spaces(int n);
std::string PadLeft(std::string_view s, int width);
std::string PadRight(std::string_view s, int width);
std::string Center(std::string_view s, int width);

std::string IntText(long n);
// Right-aligned in 5 characters.
std::string IntText5(long n);

// x with d decimals right-aligned in w characters (7 wide with 2 decimals
// when d >= w), leading spaces stripped, then one leading space when x is
// not negative.
std::string FormatReal(double x, int w, int d);
