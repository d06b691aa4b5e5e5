#pragma once

// Two-line element set fields for the model's tests; the program's own
// importer lives elsewhere.
#include <cmath>
#include <string>

#include "orbit/numeric.h"
#include "orbit/sgp4.h"

namespace tle_fields {

// Columns first..last, counted from 1 as the format's description does.
inline std::string Field(const std::string& line, size_t first, size_t last) {
  if (line.size() < first) return {};
  return line.substr(first - 1, last - first + 1);
}

// A fraction written without its "0." (or, after a point, without its 0).
inline double Fraction(const std::string& digits, const char* lead = "0.") {
  std::string s = lead;
  s += digits;
  return std::stod(s);
}

// "-12345-3" means -0.12345e-3: sign, five digits with the point before
// them, signed exponent.
inline double ImpliedPoint(const std::string& f) {
  std::string s;
  for (char c : f)
    if (c != ' ') s += c;
  if (s.empty()) return 0;
  double sign = 1;
  if (s[0] == '-' || s[0] == '+') {
    sign = s[0] == '-' ? -1 : 1;
    s.erase(0, 1);
  }
  size_t e = s.find_first_of("+-");
  double mantissa = Fraction(s.substr(0, e));
  int exponent = e == std::string::npos ? 0 : std::stoi(s.substr(e));
  return sign * mantissa * std::pow(10.0, exponent);
}

// Julian date of January 1, 0h, of a year from 1901 to 2099.
inline double JanuaryFirst(int year) {
  return 367.0 * year - std::floor(7.0 * year / 4) + 30 + 1 + 1721013.5;
}

// The model's elements from the two lines.
inline TSgp4Elements Parse(const std::string& line1, const std::string& line2) {
  TSgp4Elements el;
  int yy = std::stoi(Field(line1, 19, 20));
  int year = yy < 57 ? 2000 + yy : 1900 + yy;
  std::string day = Field(line1, 21, 32);
  size_t dot = day.find('.');
  el.epochJd = JanuaryFirst(year) + std::stoi(day.substr(0, dot)) - 1;
  el.epochJdFrac = dot == std::string::npos ? 0 : Fraction(day.substr(dot), "0");
  el.bstar = ImpliedPoint(Field(line1, 54, 61));
  el.inclination = std::stod(Field(line2, 9, 16)) * kDegToRad;
  el.ascNode = std::stod(Field(line2, 18, 25)) * kDegToRad;
  el.eccentricity = Fraction(Field(line2, 27, 33));
  el.argPerigee = std::stod(Field(line2, 35, 42)) * kDegToRad;
  el.meanAnomaly = std::stod(Field(line2, 44, 51)) * kDegToRad;
  el.meanMotion = std::stod(Field(line2, 53, 63));
  return el;
}

}  // namespace tle_fields
