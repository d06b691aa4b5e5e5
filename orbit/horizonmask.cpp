#include "orbit/horizonmask.h"

#include <algorithm>
#include <cmath>

#include "orbit/numeric.h"

namespace {

// An azimuth in [0, 2pi); NormAngle gives 2pi for exact negative turns.
double FullCircle(double azimuth) {
  double a = NormAngle(azimuth);
  return a >= kTwoPi ? 0 : a;
}

}  // namespace

THorizonMask::THorizonMask(std::vector<THorizonPoint> points) {
  for (THorizonPoint& p : points) p.azimuth = FullCircle(p.azimuth);
  std::stable_sort(points.begin(), points.end(),
                   [](const THorizonPoint& a, const THorizonPoint& b) { return a.azimuth < b.azimuth; });
  for (const THorizonPoint& p : points) {
    if (!points_.empty() && points_.back().azimuth == p.azimuth) {
      points_.back() = p;
    } else {
      points_.push_back(p);
    }
  }
  if (points_.empty()) return;
  lowest_ = highest_ = points_.front().elevation;
  for (const THorizonPoint& p : points_) {
    lowest_ = std::min(lowest_, p.elevation);
    highest_ = std::max(highest_, p.elevation);
  }
}

double THorizonMask::ElevationAt(double azimuth) const {
  if (points_.empty()) return 0;
  if (points_.size() == 1) return points_.front().elevation;
  double az = FullCircle(azimuth);
  // The first point past az; before the first or past the last point the
  // span is the one that wraps from the last point to the first.
  auto next = std::upper_bound(points_.begin(), points_.end(), az,
                               [](double a, const THorizonPoint& p) { return a < p.azimuth; });
  const THorizonPoint* lo;
  const THorizonPoint* hi;
  double loAz, hiAz;
  if (next == points_.begin() || next == points_.end()) {
    lo = &points_.back();
    hi = &points_.front();
    loAz = lo->azimuth;
    hiAz = hi->azimuth + kTwoPi;
    if (az < loAz) az += kTwoPi;
  } else {
    hi = &*next;
    lo = &*(next - 1);
    loAz = lo->azimuth;
    hiAz = hi->azimuth;
  }
  double f = (az - loAz) / (hiAz - loAz);
  return lo->elevation + f * (hi->elevation - lo->elevation);
}
