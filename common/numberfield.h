#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number conversion and formatting rules of the integer and real input lines.
// A number converts only when the whole text is a number: leading blanks are
// allowed, anything after the digits is not.

std::optional<std::int32_t> ParseLong(std::string_view text);
std::optional<double> ParseReal(std::string_view text);
// The same into `value` (left alone when the text is no number), for
// readers of many fields: an optional real comes back through memory.
bool ParseReal(std::string_view text, double& value);
// What ParseReal gives for "0." followed by `digits`, for fields that
// leave their point out, without making that text.
bool ParseFraction(std::string_view digits, double& value);

// The decimal text of an integer, no blanks.
std::string LongFieldText(std::int32_t value);

// The decimals a real line shows: the requested count, but never more than
// the line's length less two (room for a digit and the point).
int RealFieldDecimals(int requested, int maxLen);

// `value` with `decimals` decimals right-aligned in `width` characters. The
// text is longer than `width` when the number needs more room.
std::string RealWidthText(double value, int width, int decimals);

// What a real line shows for `value`: RealWidthText cut to the line's
// length, so a number that needs more room loses its last characters.
std::string RealFieldText(double value, int maxLen, int decimals);

// The messages of a value out of range (shown centred).
std::string LongRangeMessage(std::int32_t min, std::int32_t max);
std::string RealRangeMessage(double min, double max, int maxLen, int decimals);
