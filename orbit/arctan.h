#pragma once

// The arc tangent of a ratio of two non-negative numbers, for the heading,
// look angle and longitude paths: one division for the ratio, one for the
// step from the nearest sixteenth, and a short series, where the library
// call costs several times that. Within two units in the last place of
// std::atan of the ratio. Internal to orbit.

// atan(a / b) in [0, pi/2] for a, b >= 0, not both 0; NaN stays NaN.
inline double ArcTanOfRatio(double a, double b) {
  // atan(i / 16) as a rounded value and the rest, so the sum below keeps
  // its last bit.
  static constexpr double kSixteenths[17][2] = {
      {0.0, 0.0},
      {0.06241880999595735, -1.5490756308295046e-18},
      {0.12435499454676144, -3.1253241424539383e-18},
      {0.18534794999569476, 4.180692268843079e-18},
      {0.24497866312686414, 1.0698755618734451e-17},
      {0.3028848683749714, -1.1010827903001369e-17},
      {0.35877067027057225, -2.4623815582638635e-17},
      {0.4124104415973873, -1.587652227770689e-17},
      {0.4636476090008061, 2.2698777452961687e-17},
      {0.5123894603107377, -2.5462781472855804e-17},
      {0.5585993153435624, -5.4556305485916264e-18},
      {0.6022873461349642, 2.950430737228402e-17},
      {0.6435011087932844, 1.5834785051444286e-17},
      {0.6823165548747481, 6.943223671560008e-18},
      {0.7188299996216245, -2.1478388444456983e-17},
      {0.7531512809621944, -2.4256934659182068e-17},
      {0.7853981633974483, 3.061616997868383e-17},
  };
  // Above one the angle is pi/2 less that of the inverse ratio; the choice
  // is made without a branch, as the ratios come in no predictable order.
  bool steep = a > b;
  double t = (steep ? b : a) / (steep ? a : b);
  if (!(t <= 1)) return t;  // NaN (0/0 or inf/inf)
  int i = static_cast<int>(t * 16 + 0.5);
  double c = i * (1.0 / 16);
  // atan t = atan c + atan u with |u| <= 1/32; t - c is exact.
  double u = (t - c) / (1 + t * c);
  double u2 = u * u;
  double u4 = u2 * u2;
  // Series to u^11: the next term is below 1e-19 of the result.
  double p = (-1.0 / 3 + u2 * (1.0 / 5)) + u4 * ((-1.0 / 7 + u2 * (1.0 / 9)) + u4 * (-1.0 / 11));
  double r = kSixteenths[i][0] + (kSixteenths[i][1] + (u + u * u2 * p));
  constexpr double kHalfPiHead = 1.5707963267948966, kHalfPiRest = 6.123233995736766e-17;
  return steep ? (kHalfPiHead - r) + kHalfPiRest : r;
}
