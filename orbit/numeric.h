#pragma once

#include <cmath>

// Angle reduction and the guarded inverse functions shared by propagation,
// observer geometry and the displays. Each keeps its defined value at the
// points where the plain library function would fail or differ.

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kDegToRad = kPi / 180;
inline constexpr double kRadToDeg = 180 / kPi;

// x reduced to [0, 2pi); an exact negative multiple of 2pi gives 2pi.
double NormAngle(double x);
// x reduced to (-pi, pi].
double NormAngleSigned(double x);
// x limited to [-pi/2, pi/2].
double ClampLatitude(double x);
// Four-quadrant arc tangent; 0 when both are 0.
double ArcTan2(double y, double x);
double ArcSin(double x);
double ArcCos(double x);
// tan x, or 1.7e308 where cos x is 0.
double Tangent(double x);
// x to the power y, for x > 0. Inline: the scan takes it at every step.
inline double Power(double x, double y) { return std::exp(y * std::log(x)); }
// Positive remainder of a / b (b > 0): in (0, b] for negative a, [0, b) otherwise.
double FMod(double a, double b);
