#include "import/elementcheck.h"

#include <cmath>

#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "store/satellite.h"

namespace {
constexpr int kFirstYear = 70;   // 1970
constexpr int kLastYear = 137;   // 2037
constexpr double kMaxMeanMotion = 20;  // revolutions per day; nothing orbits faster
}  // namespace

bool EpochYearInRange(int yearsSince1900) { return yearsSince1900 >= kFirstYear && yearsSince1900 <= kLastYear; }

bool EpochDayInRange(double day) { return day >= 1 && day < 367; }

bool PerigeeAboveSurface(const TSatElements& e) {
  if (!(e.MeanMotion > 0)) return false;
  double a = std::cbrt(kSemiMajorFactor / (e.MeanMotion * e.MeanMotion));
  return a * (1 - e.Eccentricity) > kEarthRadius;
}

bool UsableElements(const TSatElements& e, double freq1, double freq2) {
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.Eccentricity, e.ArgPerigee, e.MeanAnomaly, e.MeanMotion,
                   e.Decay, e.Revolution, freq1, freq2})
    if (!std::isfinite(v)) return false;
  if (!(e.Eccentricity >= 0 && e.Eccentricity < 1)) return false;
  if (!(e.MeanMotion > 0 && e.MeanMotion <= kMaxMeanMotion)) return false;
  // The mean motion changes linearly with the decay rate, before and after
  // the epoch alike.
  if (!(std::fabs(e.Decay) < e.MeanMotion)) return false;
  if (!PerigeeAboveSurface(e)) return false;
  // What the database would change when reading the record back is no set
  // to import either.
  TSatElements probe = e;
  return !SanitizeRecordValues(probe, freq1, freq2);
}
