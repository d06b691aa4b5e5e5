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

// Term by term over the span: am = ao tempa^2, tempa = 1 - cc1 t (- d2 t^2
// - d3 t^3 - d4 t^4), and em = ecco - bstar cc4 t (- bstar cc5 (sin mm -
// sinmao)), which Propagate raises to 1e-6. With em in [-0.001, 1) and am
// above 0 no time of the span fails for its elements. The eccentricity
// Kepler's equation takes, sqrt(axnl^2 + aynl^2), adds at most the
// long-period aycof / (am (1 - em^2)), so pl = am (1 - axnl^2 - aynl^2)
// keeps above amLo (1 - eHi^2).
//
// Propagate puts the position at radius rl (1 - 1.5 temp2 betal con41) +
// 0.5 temp1 x1mth2 cos 2u, rl = am (1 - ecose) with |ecose| <= eHi,
// temp1 = J2 / 2 pl, temp2 = temp1 / pl; along the direction of argument
// u + dsu in the plane of node nodem + 1.5 temp2 cos i sin 2u and
// inclination i + 1.5 temp2 cos i sin i cos 2u. Tilted by di and dnode, the
// plane's unit normal moves by at most |di| + |dnode| (its derivatives have
// lengths 1 and sin i), and a direction in the tilted plane lies at most
// asin of that from the mean one.
bool TSgp4::SpanOf(double t0, double t1, TSpan& span) const {
  if (error_ != kSgp4Ok || deep_ || !(t0 <= t1) || !std::isfinite(t0) || !std::isfinite(t1)) return false;
  // The node's rate is linear in t: the ends bound it.
  span.nodeRate = std::max(std::fabs(nodedot_ + 2 * nodecf_ * t0), std::fabs(nodedot_ + 2 * nodecf_ * t1));
  TRange tempa = Scaled(-cc1_, PowerRange(t0, t1, 1));
  TRange em = Scaled(-bstar_ * cc4_, PowerRange(t0, t1, 1));
  if (!simple_) {
    const double d[] = {d2_, d3_, d4_};
    for (int k = 2; k <= 4; ++k) {
      TRange term = Scaled(-d[k - 2], PowerRange(t0, t1, k));
      tempa.lo += term.lo;
      tempa.hi += term.hi;
    }
    em.lo -= 2 * std::fabs(bstar_ * cc5_);
    em.hi += 2 * std::fabs(bstar_ * cc5_);
  }
  tempa.lo += 1, tempa.hi += 1;
  em.lo += ecco_, em.hi += ecco_;
  // A span where tempa could reach 0 has an axis that could too.
  if (!(tempa.lo > 0) || !(em.lo >= -0.001) || !(em.hi < 1)) return false;
  span.amLo = ao_ * tempa.lo * tempa.lo;
  span.amHi = ao_ * tempa.hi * tempa.hi;
  const double emHi = std::max(std::max(em.hi, -em.lo), 1e-6);
  span.eHi = emHi + std::fabs(aycof_) / (span.amLo * (1 - emHi * emHi));
  if (!(span.eHi < 1)) return false;
  const double plLo = span.amLo * (1 - span.eHi * span.eHi);
  const double temp1 = 0.5 * kSgp4J2 / plLo, temp2 = temp1 / plLo;
  const double stretch = 1.5 * temp2 * std::fabs(con41_), wave = 0.5 * temp1 * x1mth2_;
  span.rLo = span.amLo * (1 - span.eHi) * (1 - stretch) - wave;
  span.rHi = span.amHi * (1 + span.eHi) * (1 + stretch) + wave;
  const double tilt = 1.5 * temp2 * std::fabs(cosio_) * (std::fabs(sinio_) + 1);
  span.stray = std::asin(std::min(1.0, tilt));
  // Rounding: a millionth of each and a little more.
  span.rLo = span.rLo * (1 - 1e-6) - 1e-9;
  span.rHi = span.rHi * (1 + 1e-6) + 1e-9;
  span.stray = span.stray * (1 + 1e-6) + 1e-9;
  return std::isfinite(span.rHi) && std::isfinite(span.nodeRate) && span.stray < 1;
}
