#include "print/pagegeometry.h"

#include <cmath>

namespace {

// Keeps a product of inches and a per-inch figure inside what an int holds
// even for a damaged definition; no sheet reaches these figures.
constexpr double kLimit = 100000.0;

double Clamp(double x) {
  if (!std::isfinite(x)) return 0.0;
  if (x > kLimit) return kLimit;
  if (x < -kLimit) return -kLimit;
  return x;
}

}  // namespace

int TruncLines(double inches, int perInch) {
  const double product = Clamp(inches * perInch);
  const double allowance = 1e-9;
  return int(std::trunc(product + (product >= 0 ? allowance : -allowance)));
}

int RoundHalfEven(double x) {
  // The default rounding mode rounds halves to even.
  return int(std::nearbyint(Clamp(x)));
}

TPageGeometry ComputePageGeometry(const TPrinterCodes& codes, const TPageSetup& page) {
  TPageGeometry g;
  g.lpi = page.lineSpacing == kNormal ? codes.normalLpi : codes.narrowLpi;
  g.cpi = page.charWidth == kNormal ? codes.normalCpi : codes.narrowCpi;
  g.topLines = TruncLines(page.topMargin, g.lpi);
  g.bottomLines = TruncLines(page.bottomMargin, g.lpi);
  g.pageLines = TruncLines(page.pageLength, g.lpi);
  const double printable = Clamp(page.pageLength * g.lpi) - g.topLines - g.bottomLines;
  g.linesPerPage = TruncLines(printable, 1);
  int blanks = RoundHalfEven(Clamp(page.leftMargin * g.cpi));
  if (blanks < 0) blanks = 0;
  if (blanks > kMaxMarginBlanks) blanks = kMaxMarginBlanks;
  g.marginBlanks = blanks;
  return g;
}
