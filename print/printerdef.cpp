/*
 * Keeps the program's one current definition and repairs definitions whose fields are out of
 * range. SanitizePrinterDef compares each field with its limits and takes replacements from a
 * freshly built default definition; the small helpers change a value in place.
 */
#include "print/printerdef.h"

#include <cmath>

TPrinterDef& CurrentPrinterDef() {
  // Built on the first call and then shared: a change made through the reference is seen by every
  // later caller.
  static TPrinterDef def;
  return def;
}

namespace {

void CutText(std::string& s) {
  if (s.size() > kMaxCodeLength) s.resize(kMaxCodeLength);
}

void KeepPerInch(std::int32_t& value, std::int32_t fallback) {
  if (value < kMinPerInch || value > kMaxPerInch) value = fallback;
}

void KeepInches(double& value, double lo, double hi, double fallback) {
  // NaN compares false with both bounds, so without the isfinite test it would be kept.
  if (!std::isfinite(value) || value < lo || value > hi) value = fallback;
}

void KeepChoice(std::int16_t& value) {
  // A stray value such as 7 becomes 1, not the field's default.
  if (value != 0) value = 1;
}

}  // namespace

void SanitizePrinterDef(TPrinterDef& def) {
  const TPrinterDef defaults;
  TPrinterCodes& c = def.codes;
  for (std::string* s : {&c.normalSpacing, &c.narrowSpacing, &c.normalWidth, &c.narrowWidth,
                         &c.init, &c.reset, &c.boldOn, &c.boldOff, &c.formFeed})
    CutText(*s);
  KeepPerInch(c.normalLpi, defaults.codes.normalLpi);
  KeepPerInch(c.narrowLpi, defaults.codes.narrowLpi);
  KeepPerInch(c.normalCpi, defaults.codes.normalCpi);
  KeepPerInch(c.narrowCpi, defaults.codes.narrowCpi);
  if (c.ibmBoxChars != 0) c.ibmBoxChars = 1;

  TPageSetup& p = def.page;
  const TPageSetup& d = defaults.page;
  KeepChoice(p.lineSpacing);
  KeepChoice(p.charWidth);
  KeepChoice(p.formAdvance);
  KeepInches(p.pageWidth, kMinPageWidth, kMaxPageWidth, d.pageWidth);
  KeepInches(p.pageLength, kMinPageLength, kMaxPageLength, d.pageLength);
  KeepInches(p.leftMargin, kMinMargin, kMaxMargin, d.leftMargin);
  KeepInches(p.topMargin, kMinMargin, kMaxMargin, d.topMargin);
  KeepInches(p.bottomMargin, kMinMargin, kMaxMargin, d.bottomMargin);
}
