#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sgp4.h"
#include "orbit/sgp4_constants.h"

namespace {

constexpr double kJ3OverJ2 = kSgp4J3 / kSgp4J2;
constexpr double kMinutesPerRev = 1440 / kTwoPi;  // revolutions per day to radians per minute

// Greenwich mean sidereal angle of a UT1 Julian date (split in two for
// precision), radians in [0, 2pi).
double SiderealAngle(double jd, double jdFrac) {
  double tut1 = ((jd - 2451545.0) + jdFrac) / 36525;
  double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                   (876600.0 * 3600 + 8640184.812866) * tut1 + 67310.54841;
  double angle = std::fmod(seconds * kDegToRad / 240, kTwoPi);
  return angle < 0 ? angle + kTwoPi : angle;
}

}  // namespace

int TSgp4::Error() const { return error_; }

bool TSgp4::DeepSpace() const { return deep_; }

int TSgp4::Init(const TSgp4Elements& el) {
  *this = TSgp4{};
  if (!(el.eccentricity >= 0 && el.eccentricity < 1)) return error_ = kSgp4BadEccentricity;
  if (!(el.meanMotion > 0 && std::isfinite(el.meanMotion))) return error_ = kSgp4BadMeanMotion;
  // Anything else that is not a number makes the mean elements unusable.
  double rest[] = {el.epochJd, el.epochJdFrac, el.bstar, el.inclination, el.ascNode, el.argPerigee, el.meanAnomaly};
  for (double v : rest)
    if (!std::isfinite(v)) return error_ = kSgp4BadEccentricity;

  bstar_ = el.bstar;
  ecco_ = el.eccentricity;
  inclo_ = el.inclination;
  nodeo_ = el.ascNode;
  argpo_ = el.argPerigee;
  mo_ = el.meanAnomaly;

  // The published mean motion is Kozai's; the model works with Brouwer's.
  double noKozai = el.meanMotion / kMinutesPerRev;
  double eccsq = ecco_ * ecco_, omeosq = 1 - eccsq, rteosq = std::sqrt(omeosq);
  cosio_ = std::cos(inclo_);
  sinio_ = std::sin(inclo_);
  double cosio2 = cosio_ * cosio_;
  double ak = std::pow(kSgp4Xke / noKozai, 2.0 / 3);
  double d1 = 0.75 * kSgp4J2 * (3 * cosio2 - 1) / (rteosq * omeosq);
  double del = d1 / (ak * ak);
  double adel = ak * (1 - del * del - del * (1.0 / 3 + 134 * del * del / 81));
  del = d1 / (adel * adel);
  no_ = noKozai / (1 + del);
  ao_ = std::pow(kSgp4Xke / no_, 2.0 / 3);
  double po = ao_ * omeosq, posq = po * po;
  double con42 = 1 - 5 * cosio2;
  con41_ = -con42 - cosio2 - cosio2;
  x1mth2_ = 1 - cosio2;
  x7thm1_ = 7 * cosio2 - 1;
  double rp = ao_ * (1 - ecco_);

  // Drag: the atmosphere's density falls off from 78 km; below 220 km
  // perigee only the simple form holds, and below 156 km the density's
  // reference height follows the perigee down.
  simple_ = rp < 220 / kSgp4EarthRadius + 1;
  double sfour = 78 / kSgp4EarthRadius + 1;
  double qzms24 = std::pow((120 - 78) / kSgp4EarthRadius, 4);
  double perige = (rp - 1) * kSgp4EarthRadius;
  if (perige < 156) {
    sfour = perige < 98 ? 20 : perige - 78;
    qzms24 = std::pow((120 - sfour) / kSgp4EarthRadius, 4);
    sfour = sfour / kSgp4EarthRadius + 1;
  }
  double pinvsq = 1 / posq;
  double tsi = 1 / (ao_ - sfour);
  eta_ = ao_ * ecco_ * tsi;
  double etasq = eta_ * eta_, eeta = ecco_ * eta_;
  double psisq = std::fabs(1 - etasq);
  double coef = qzms24 * std::pow(tsi, 4);
  double coef1 = coef / std::pow(psisq, 3.5);
  double cc2 = coef1 * no_ *
               (ao_ * (1 + 1.5 * etasq + eeta * (4 + etasq)) +
                0.375 * kSgp4J2 * tsi / psisq * con41_ * (8 + 3 * etasq * (8 + etasq)));
  cc1_ = bstar_ * cc2;
  // Near-circular orbits have no perigee to speak of: the terms that divide
  // by the eccentricity are dropped.
  double cc3 = ecco_ > 1e-4 ? -2 * coef * tsi * kJ3OverJ2 * no_ * sinio_ / ecco_ : 0;
  cc4_ = 2 * no_ * coef1 * ao_ * omeosq *
         (eta_ * (2 + 0.5 * etasq) + ecco_ * (0.5 + 2 * etasq) -
          kSgp4J2 * tsi / (ao_ * psisq) *
              (-3 * con41_ * (1 - 2 * eeta + etasq * (1.5 - 0.5 * eeta)) +
               0.75 * x1mth2_ * (2 * etasq - eeta * (1 + etasq)) * std::cos(2 * argpo_)));
  cc5_ = 2 * coef1 * ao_ * omeosq * (1 + 2.75 * (etasq + eeta) + eeta * etasq);

  // Secular rates from J2 and J4.
  double cosio4 = cosio2 * cosio2;
  double temp1 = 1.5 * kSgp4J2 * pinvsq * no_;
  double temp2 = 0.5 * temp1 * kSgp4J2 * pinvsq;
  double temp3 = -0.46875 * kSgp4J4 * pinvsq * pinvsq * no_;
  mdot_ = no_ + 0.5 * temp1 * rteosq * con41_ + 0.0625 * temp2 * rteosq * (13 - 78 * cosio2 + 137 * cosio4);
  argpdot_ = -0.5 * temp1 * con42 + 0.0625 * temp2 * (7 - 114 * cosio2 + 395 * cosio4) +
             temp3 * (3 - 36 * cosio2 + 49 * cosio4);
  double xhdot1 = -temp1 * cosio_;
  nodedot_ = xhdot1 + (0.5 * temp2 * (4 - 19 * cosio2) + 2 * temp3 * (3 - 7 * cosio2)) * cosio_;
  omgcof_ = bstar_ * cc3 * std::cos(argpo_);
  xmcof_ = ecco_ > 1e-4 ? -2.0 / 3 * coef * bstar_ / eeta : 0;
  nodecf_ = 3.5 * omeosq * xhdot1 * cc1_;
  t2cof_ = 1.5 * cc1_;
  // The long-period term divides by 1 + cos i, which vanishes for a
  // retrograde equatorial orbit: it is held at a small floor there.
  double onePlusCos = std::fabs(cosio_ + 1) > 1.5e-12 ? 1 + cosio_ : 1.5e-12;
  xlcof_ = -0.25 * kJ3OverJ2 * sinio_ * (3 + 5 * cosio_) / onePlusCos;
  aycof_ = -0.5 * kJ3OverJ2 * sinio_;
  double delm = 1 + eta_ * std::cos(mo_);
  delmo_ = delm * delm * delm;
  sinmao_ = std::sin(mo_);

  if (kTwoPi / no_ >= 225) {
    deep_ = true;
    simple_ = true;
    TSgp4DeepInput in;
    in.epoch = (el.epochJd - 2433281.5) + el.epochJdFrac;
    in.gsto = SiderealAngle(el.epochJd, el.epochJdFrac);
    in.ecco = ecco_;
    in.inclo = inclo_;
    in.nodeo = nodeo_;
    in.argpo = argpo_;
    in.mo = mo_;
    in.no = no_;
    in.mdot = mdot_;
    in.argpdot = argpdot_;
    in.nodedot = nodedot_;
    deepTerms_.Init(in);
  }

  if (!simple_) {
    double cc1sq = cc1_ * cc1_;
    d2_ = 4 * ao_ * tsi * cc1sq;
    double temp = d2_ * tsi * cc1_ / 3;
    d3_ = (17 * ao_ + sfour) * temp;
    d4_ = 0.5 * temp * ao_ * tsi * (221 * ao_ + 31 * sfour) * cc1_;
    t3cof_ = d2_ + 2 * cc1sq;
    t4cof_ = 0.25 * (3 * d3_ + cc1_ * (12 * d2_ + 10 * cc1sq));
    t5cof_ = 0.2 * (3 * d4_ + 12 * cc1_ * d3_ + 6 * d2_ * d2_ + 15 * cc1sq * (2 * d2_ + cc1sq));
  }

  // A set the model cannot run at its own epoch is unusable.
  error_ = kSgp4Ok;
  TVector pos, vel;
  error_ = Propagate(0, pos, vel);
  return error_;
}
