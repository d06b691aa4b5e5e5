// The mean orbit plane of a near-earth SGP4 model and how far its positions
// stray from it: what lets the scan pass over the turns on which the plane
// keeps far from a site.
#include <algorithm>
#include <cmath>

#include "orbit/sgp4.h"
#include "orbit/sgp4_constants.h"

namespace {

// The range of t^k for t in [t0, t1].
struct TRange {
  double lo, hi;
};

TRange PowerRange(double t0, double t1, int k) {
  double a = std::pow(t0, k), b = std::pow(t1, k);
  TRange r{std::min(a, b), std::max(a, b)};
  // An even power over a span across 0 reaches 0 inside it.
  if (k % 2 == 0 && t0 < 0 && t1 > 0) r.lo = 0;
  return r;
}

// c times a range.
TRange Scaled(double c, TRange r) { return c >= 0 ? TRange{c * r.lo, c * r.hi} : TRange{c * r.hi, c * r.lo}; }

}  // namespace

bool TSgp4::MeanPlane(double t, double& inclination, double& node) const {
  if (error_ != kSgp4Ok || deep_ || !std::isfinite(t)) return false;
  // As Propagate makes them: near earth the inclination keeps the epoch's.
  inclination = inclo_;
  node = nodeo_ + nodedot_ * t + nodecf_ * (t * t);
  return std::isfinite(node);
}

// Propagate puts the position at radius r along the direction of argument
// u + dsu in the plane of node nodem + 1.5 temp2 cos i sin 2u and
// inclination i + 1.5 temp2 cos i sin i cos 2u, temp2 = J2 / 2 pl^2. Tilted
// by di and dnode, the plane's unit normal moves by at most |di| + sin i
// |dnode| (its derivatives have lengths 1 and sin i), and a direction in the
// tilted plane lies at most asin of that from the mean one. pl = am (1 -
// axnl^2 - aynl^2) is bounded below from am = ao tempa^2 and the
// eccentricity em = ecco - tempe over the span, with the long-period term
// aycof / (am (1 - em^2)) added to it.
bool TSgp4::PlaneDrift(double t0, double t1, double& nodeRate, double& stray) const {
  if (error_ != kSgp4Ok || deep_ || !(t0 <= t1) || !std::isfinite(t0) || !std::isfinite(t1)) return false;
  // The node's rate is linear in t: the ends bound it.
  nodeRate = std::max(std::fabs(nodedot_ + 2 * nodecf_ * t0), std::fabs(nodedot_ + 2 * nodecf_ * t1));
  // tempa = 1 - cc1 t (- d2 t^2 - d3 t^3 - d4 t^4), term by term.
  TRange tempa = Scaled(-cc1_, PowerRange(t0, t1, 1));
  double emHi = ecco_ - std::min(bstar_ * cc4_ * t0, bstar_ * cc4_ * t1);
  if (!simple_) {
    const double d[] = {d2_, d3_, d4_};
    for (int k = 2; k <= 4; ++k) {
      TRange term = Scaled(-d[k - 2], PowerRange(t0, t1, k));
      tempa.lo += term.lo;
      tempa.hi += term.hi;
    }
    emHi += 2 * std::fabs(bstar_ * cc5_);
  }
  tempa.lo += 1;
  // A span where tempa could reach 0 has an axis that could too.
  if (!(tempa.lo > 0)) return false;
  const double amLo = ao_ * tempa.lo * tempa.lo;
  // Propagate raises em to 1e-6 and fails the times it is 1 or more.
  emHi = std::max(emHi, 1e-6);
  if (!(emHi < 1)) return false;
  const double eHi = emHi + std::fabs(aycof_) / (amLo * (1 - emHi * emHi));
  if (!(eHi < 1)) return false;
  const double plLo = amLo * (1 - eHi * eHi);
  const double temp2 = 0.5 * kSgp4J2 / (plLo * plLo);
  const double tilt = 1.5 * temp2 * std::fabs(cosio_) * (std::fabs(sinio_) + 1);
  // Rounding: a thousandth of the tilt and a little more.
  stray = std::asin(std::min(1.0, tilt)) * (1 + 1e-3) + 1e-9;
  return std::isfinite(nodeRate) && std::isfinite(stray) && stray < 1;
}
