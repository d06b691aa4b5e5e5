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

bool TSgp4::MeanPlane(double t, double& sinIncl, double& cosIncl, double& node) const {
  if (error_ != kSgp4Ok || deep_ || !std::isfinite(t)) return false;
  // As Propagate makes them: near earth the inclination keeps the epoch's.
  sinIncl = sinio_, cosIncl = cosio_;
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
  SpeedBound(t0, t1, span, tempa.hi, plLo);
  // Rounding: a millionth of each and a little more.
  span.speed = span.speed * (1 + 1e-6) + 1e-9;
  span.rLo = span.rLo * (1 - 1e-6) - 1e-9;
  span.rHi = span.rHi * (1 + 1e-6) + 1e-9;
  span.stray = span.stray * (1 + 1e-6) + 1e-9;
  span.turnLo = std::max(0.0, span.turnLo * (1 - 1e-6) - 1e-9);
  // A direction moves by at most the position's speed over its distance
  // from the centre, plus the node's turn the frame takes out, and its
  // angle round the normal by that over its distance from the normal's
  // line, at least cos(stray).
  span.turnHi = (span.speed / span.rLo + span.nodeRate) / std::cos(span.stray) * (1 + 1e-6) + 1e-9;
  return std::isfinite(span.rHi) && std::isfinite(span.nodeRate) && std::isfinite(span.speed) &&
         std::isfinite(span.turnLo) && std::isfinite(span.turnHi) && span.stray < 1;
}

// Propagate's position is a function F of am, axnl = k, aynl = h, U = xl -
// nodem (the mean argument of latitude Kepler's equation takes) and the
// node Omega = nodem, so |dp/dt| <= |F_U| |U'| + |F_Omega| |Omega'| + |F_am|
// |am'| + |F_k| |k'| + |F_h| |h'|.
//
// The partials, with the short-period coefficients c1 = 1.5 temp2 betal
// con41, c2 = 0.5 temp1 x1mth2 (radius) and c3..c5 (argument, node,
// inclination; together sigma <= 1.5 temp2 (|x7thm1| / 2 + 2 |cos i|)):
// - F_U: the ellipse's own motion, (1 - c1) times the speed over the mean
//   motion, at most W = am sqrt((1 + e) / (1 - e)), plus c2's wave and the
//   angles' waves 2u: |F_U| <= (1 + |c1|) W + 2 |c2| Q + 2 sigma ((1 + |c1|)
//   W + |c2| Q), Q = sqrt(1 + e) / (1 - e)^1.5 bounding du/dU.
// - F_Omega: a turn about the pole, at most the radius.
// - F_am: the ellipse grows with am, the coefficients shrink as am^-1 or
//   am^-2: |F_am| <= (1 + e)(1 + 3 |c1|) + (|c2| + 2 sigma rHi) / amLo.
// - F_k, F_h: moving the eccentricity vector moves the place on the ellipse
//   by at most am (2 + 3e + 2e^3 / betal) at a fixed eccentric anomaly and
//   W (1 + e) / (1 - e) through it; the short-period terms change with it by
//   far less. The bound takes 100 am / (betal^3 (1 - e)^2), many times that.
//
// The rates, each from the model's terms over the span:
// - U' = L' + g' - Omega', L = mm + argpm + nodem (the mean anomaly's and
//   perigee's drag terms cancel in it): L' - Omega' = mdot + argpdot + no
//   templ'(t). g = xlcof k / D, D = am (1 - em^2), the long-period term.
// - Omega' = nodedot + 2 nodecf t; am' = 2 ao tempa tempa'(t).
// - em' = -bstar (cc4 + cc5 cos(mm) mm'), argpm' = argpdot - temp', temp =
//   omgcof t + xmcof ((1 + eta cos xmdf)^3 - delmo).
// - k' = em' cos w - em sin w w'; h' likewise plus aycof (1 / D)'.
//
// The turn round the mean plane's normal N. In the frame that turns with
// the mean node the position is P(U, am, k, h), the node a rotation about
// the pole that frame takes out, and the inclination the epoch's. Its
// direction D's angle phi round N, from the node's line, has phi' = (D x
// D') . N / |D_p|^2, |D_p| = sqrt(1 - (D . N)^2) in [cos stray, 1], so a
// change dD turns phi by at most |dD| / cos stray, and |dD| <= |dP| / rLo.
// - Through U: D is the direction of argument su = u + dsu in the plane of
//   node dnode = 1.5 temp2 cos i sin 2u and inclination i + dinc, dinc =
//   1.5 temp2 cos i sin i cos 2u, with temp2 at most its value at plLo.
//   dD/dU = su_U T + X, T = W x D the plane's own forward direction (W its
//   normal, within the tilt, so within stray, of N) and |X| <= |dnode_U| +
//   |dinc_U| <= 3 temp2 |cos i| (1 + |sin i|) u_U, turns about the pole and
//   the node's line moving D by at most their angle. (D x T) . N = W . N >=
//   cos stray; su_U = u_U (1 - 0.5 temp2 x7thm1 cos 2u). Where the sum,
//   kappa u_U, is above 0, dividing by |D_p|^2 <= 1 only makes it more.
//   Kepler's equation U = F - k sin F + h cos F gives u_U = beta (am /
//   rl)^2 >= sqrt(1 - e) / (1 + e)^1.5, rl <= am (1 + e).
// - U' >= mdot + argpdot + no templ'lo - gRate, as above.
// - Through am, k and h: |dP| by at most fAm |am'| + fKH (|k'| + |h'|).
// So phi' >= kappa u_U U'lo - (fAm am' + fKH (k' + h')) / (rLo cos stray).
void TSgp4::SpeedBound(double t0, double t1, TSpan& span, double tempaHi, double plLo) const {
  const double e = span.eHi, beta = std::sqrt(1 - e * e);
  const double temp1 = 0.5 * kSgp4J2 / plLo, temp2 = temp1 / plLo;
  const double c1 = 1.5 * temp2 * std::fabs(con41_), c2 = 0.5 * temp1 * x1mth2_;
  const double sigma = 1.5 * temp2 * (0.5 * std::fabs(x7thm1_) + 2 * std::fabs(cosio_));
  const double w = span.amHi * std::sqrt((1 + e) / (1 - e)), q = std::sqrt(1 + e) / ((1 - e) * std::sqrt(1 - e));
  const double fU = (1 + c1) * w + 2 * c2 * q + 2 * sigma * ((1 + c1) * w + c2 * q);
  const double fOmega = span.rHi;
  const double fAm = (1 + e) * (1 + 3 * c1) + (c2 + 2 * sigma * span.rHi) / span.amLo;
  const double fKH = 100 * span.amHi / (beta * beta * beta * (1 - e) * (1 - e));

  const double tMax = std::max(std::fabs(t0), std::fabs(t1));
  // templ'(t) and tempa'(t), term by term.
  TRange lRate = Scaled(2 * t2cof_, PowerRange(t0, t1, 1));
  double tempaRate = std::fabs(cc1_);
  double tempRate = 0;  // |temp'|
  double emRate = std::fabs(bstar_ * cc4_);
  if (!simple_) {
    const double c[] = {3 * t3cof_, 4 * t4cof_, 5 * t5cof_};
    for (int k = 2; k <= 4; ++k) {
      TRange term = Scaled(c[k - 2], PowerRange(t0, t1, k));
      lRate.lo += term.lo;
      lRate.hi += term.hi;
    }
    tempaRate += 2 * std::fabs(d2_) * tMax + 3 * std::fabs(d3_) * tMax * tMax + 4 * std::fabs(d4_) * tMax * tMax * tMax;
    const double eta = std::fabs(eta_);
    tempRate = std::fabs(omgcof_) + 3 * std::fabs(xmcof_) * eta * (1 + eta) * (1 + eta) * std::fabs(mdot_);
    emRate += std::fabs(bstar_ * cc5_) * (std::fabs(mdot_) + tempRate);
  }
  const double uSecular =
      std::max(std::fabs(mdot_ + argpdot_ + no_ * lRate.lo), std::fabs(mdot_ + argpdot_ + no_ * lRate.hi));
  const double amRate = 2 * ao_ * tempaHi * tempaRate;
  const double emHi = std::min(e, 1.0);
  const double argpRate = std::fabs(argpdot_) + tempRate;
  const double dLo = span.amLo * (1 - emHi * emHi);
  const double invDRate = (amRate + 2 * span.amHi * emHi * emRate) / (dLo * dLo);
  const double kRate = emRate + emHi * argpRate;
  const double hRate = kRate + std::fabs(aycof_) * invDRate;
  const double gRate = std::fabs(xlcof_) * (kRate / dLo + emHi * invDRate);
  const double uRate = uSecular + gRate;
  span.speed = fU * uRate + fOmega * span.nodeRate + fAm * amRate + fKH * (kRate + hRate);

  const double cosStray = std::cos(span.stray);
  const double kappa = (1 - 0.5 * temp2 * std::fabs(x7thm1_)) * cosStray -
                       3 * temp2 * std::fabs(cosio_) * (1 + std::fabs(sinio_));
  const double uULo = std::sqrt(1 - e) / ((1 + e) * std::sqrt(1 + e));
  const double uLo = mdot_ + argpdot_ + no_ * lRate.lo - gRate;
  const double aside = (fAm * amRate + fKH * (kRate + hRate)) / (span.rLo * cosStray);
  span.turnLo = kappa > 0 && uLo > 0 ? std::max(0.0, kappa * uULo * uLo - aside) : 0;
}
