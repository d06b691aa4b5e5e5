#pragma once

#include <array>
#include <cstdint>

// The earlier versions' 6-byte real: byte 0 the exponent biased by 129
// (0 means the value 0), bytes 1..5 the 39-bit mantissa below an implied
// leading 1, least significant byte first, and the sign in the top bit of
// byte 5.
using TReal48 = std::array<std::uint8_t, 6>;

double Real48ToDouble(const TReal48& bytes);
// False (and bytes untouched) for NaN, infinities and magnitudes beyond the
// format's range; values too small for it are stored as 0.
bool DoubleToReal48(double x, TReal48& bytes);
