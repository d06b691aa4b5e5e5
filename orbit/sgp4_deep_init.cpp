/*
 * Works out, once per element set, the constants that the lunar-solar terms and the resonances of
 * a deep-space orbit need. BodyTerms turns the geometry of the sun or the moon into one set of
 * intermediate terms; Init runs it for each body and combines the results into periodic
 * coefficients and secular rates. An orbit nearly in step with the earth's rotation also gets the
 * coefficients, starting angle and drift of its resonance, which build on those rates. The
 * resonance integrator's first state is made last, from all of them.
 */
#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sgp4_constants.h"
#include "orbit/sgp4_deep.h"

namespace {

constexpr double kZes = 0.01675;     // sun's orbital eccentricity
constexpr double kZel = 0.05490;     // moon's
constexpr double kZns = 1.19459e-5;  // sun's mean motion, radians per minute
constexpr double kZnl = 1.5835218e-4;
constexpr double kRptim = 4.37526908801129966e-3;  // earth's rotation, radians per minute

// One body's (sun's or moon's) coefficients of the long-period terms.
struct TBodyTerms {
  // s1 to s4 carry the body's strength over the satellite's mean motion; s5 to s7 are products of
  // directions alone.
  double s1, s2, s3, s4, s5, s6, s7;
  double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
};

// The body's orbit plane and perigee (cosines and sines of its argument of
// perigee g, inclination i and node h), relative to the satellite's orbit.
TBodyTerms BodyTerms(double zcosg, double zsing, double zcosi, double zsini, double zcosh, double zsinh,
                     double cc, double em, double emsq, double cosim, double sinim, double cosomm,
                     double sinomm, double xnoi) {
  // em must be below 1, as rtemsq is a divisor further down; TSgp4::Init has already refused
  // anything else.
  double betasq = 1 - emsq, rtemsq = std::sqrt(betasq);
  // a1, a7 and a8 are the direction of the body's perigee along the satellite's node, across it in
  // the equator, and along the pole; a3, a9 and a10 are the same for the direction 90 degrees
  // further on. Turning by the inclination gives a2 and a4 in the satellite's orbit plane, a5 and
  // a6 along its normal.
  double a1 = zcosg * zcosh + zsing * zcosi * zsinh;
  double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
  double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
  double a8 = zsing * zsini;
  double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
  double a10 = zcosg * zsini;
  double a2 = cosim * a7 + sinim * a8;
  double a4 = cosim * a9 + sinim * a10;
  double a5 = -sinim * a7 + cosim * a8;
  double a6 = -sinim * a9 + cosim * a10;

  // A second turn, by the argument of perigee: x1 and x2 lie along the satellite's perigee, x3 and
  // x4 across it in the orbit plane.
  double x1 = a1 * cosomm + a2 * sinomm;
  double x2 = a3 * cosomm + a4 * sinomm;
  double x3 = -a1 * sinomm + a2 * cosomm;
  double x4 = -a3 * sinomm + a4 * cosomm;
  double x5 = a5 * sinomm;
  double x6 = a6 * sinomm;
  double x7 = a5 * cosomm;
  double x8 = a6 * cosomm;

  TBodyTerms b;
  // z31 to z33 come first because z1 to z3 draw on them twice, here and in the doubling below.
  b.z31 = 12 * x1 * x1 - 3 * x3 * x3;
  b.z32 = 24 * x1 * x2 - 6 * x3 * x4;
  b.z33 = 12 * x2 * x2 - 3 * x4 * x4;
  b.z1 = 3 * (a1 * a1 + a2 * a2) + b.z31 * emsq;
  b.z2 = 6 * (a1 * a3 + a2 * a4) + b.z32 * emsq;
  b.z3 = 3 * (a3 * a3 + a4 * a4) + b.z33 * emsq;
  b.z11 = -6 * a1 * a5 + emsq * (-24 * x1 * x7 - 6 * x3 * x5);
  b.z12 = -6 * (a1 * a6 + a3 * a5) + emsq * (-24 * (x2 * x7 + x1 * x8) - 6 * (x3 * x6 + x4 * x5));
  b.z13 = -6 * a3 * a6 + emsq * (-24 * x2 * x8 - 6 * x4 * x6);
  b.z21 = 6 * a2 * a5 + emsq * (24 * x1 * x5 - 6 * x3 * x7);
  b.z22 = 6 * (a4 * a5 + a2 * a6) + emsq * (24 * (x2 * x5 + x1 * x6) - 6 * (x4 * x7 + x3 * x8));
  b.z23 = 6 * a4 * a6 + emsq * (24 * x2 * x6 - 6 * x4 * x8);
  b.z1 = b.z1 + b.z1 + betasq * b.z31;
  b.z2 = b.z2 + b.z2 + betasq * b.z32;
  b.z3 = b.z3 + b.z3 + betasq * b.z33;
  b.s3 = cc * xnoi;
  b.s2 = -0.5 * b.s3 / rtemsq;
  b.s4 = b.s3 * rtemsq;
  // Proportional to em: for a circular orbit s1 is 0, and with it the eccentricity's coefficients
  // and its rate dedt.
  b.s1 = -15 * em * b.s4;
  b.s5 = x1 * x3 + x2 * x4;
  b.s6 = x2 * x3 + x1 * x4;
  b.s7 = x2 * x4 - x1 * x3;
  return b;
}

}  // namespace

void TSgp4Deep::Init(const TSgp4DeepInput& in) {
  gsto = in.gsto;
  no = in.no;
  argpo = in.argpo;
  argpdot = in.argpdot;

  // The sun's and moon's geometry at the epoch.
  double em = in.ecco, emsq = em * em, nm = in.no;
  double snodm = std::sin(in.nodeo), cnodm = std::cos(in.nodeo);
  double sinomm = std::sin(in.argpo), cosomm = std::cos(in.argpo);
  double sinim = std::sin(in.inclo), cosim = std::cos(in.inclo);
  // Moves the day count's origin from 1950 January 0.0 to 1900 January 0.5: 2433281.5 - 18261.5 =
  // Julian date 2415020.0.
  double day = in.epoch + 18261.5;
  double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
  double stem = std::sin(xnodce), ctem = std::cos(xnodce);
  // The moon's inclination to the equator swings with its node on the ecliptic: the cosine runs
  // from 0.878 to 0.949, about 28.6 to 18.3 degrees. So zsinil stays above 0.31 and can be divided
  // by.
  double zcosil = 0.91375164 - 0.03568096 * ctem;
  double zsinil = std::sqrt(1 - zcosil * zcosil);
  double zsinhl = 0.089683511 * stem / zsinil;
  double zcoshl = std::sqrt(1 - zsinhl * zsinhl);
  double gam = 5.8351514 + 0.0019443680 * day;
  double zx = 0.39785416 * stem / zsinil;
  double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
  // zx changes meaning here, from atan2's first argument to the moon's argument of perigee from
  // its node on the equator. Only its sine and cosine are used, so it is not reduced to one turn.
  zx = gam + std::atan2(zx, zy) - xnodce;
  double zcosgl = std::cos(zx), zsingl = std::sin(zx);

  double xnoi = 1 / nm;
  // The sun: its perigee, the obliquity of the ecliptic, the satellite's node.
  TBodyTerms s = BodyTerms(0.1945905, -0.98088458, 0.91744867, 0.39785416, cnodm, snodm, 2.9864797e-6, em,
                           emsq, cosim, sinim, cosomm, sinomm, xnoi);
  // The sun's node is the equinox, but the moon's is not: these are the cosine and sine of the
  // satellite's node less the moon's.
  TBodyTerms l = BodyTerms(zcosgl, zsingl, zcosil, zsinil, zcoshl * cnodm + zsinhl * snodm,
                           snodm * zcoshl - cnodm * zsinhl, 4.7968065e-7, em, emsq, cosim, sinim, cosomm,
                           sinomm, xnoi);
  zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
  zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

  // The periodic coefficients take the cross terms and the differences (z13 - z11); the secular
  // rates below take the matching sums (z11 + z13). Those ending in 4 scale with the eccentricity
  // of the body's own orbit.
  se2 = 2 * s.s1 * s.s6;
  se3 = 2 * s.s1 * s.s7;
  si2 = 2 * s.s2 * s.z12;
  si3 = 2 * s.s2 * (s.z13 - s.z11);
  sl2 = -2 * s.s3 * s.z2;
  sl3 = -2 * s.s3 * (s.z3 - s.z1);
  sl4 = -2 * s.s3 * (-21 - 9 * emsq) * kZes;
  sgh2 = 2 * s.s4 * s.z32;
  sgh3 = 2 * s.s4 * (s.z33 - s.z31);
  sgh4 = -18 * s.s4 * kZes;
  sh2 = -2 * s.s2 * s.z22;
  sh3 = -2 * s.s2 * (s.z23 - s.z21);

  ee2 = 2 * l.s1 * l.s6;
  e3 = 2 * l.s1 * l.s7;
  xi2 = 2 * l.s2 * l.z12;
  xi3 = 2 * l.s2 * (l.z13 - l.z11);
  xl2 = -2 * l.s3 * l.z2;
  xl3 = -2 * l.s3 * (l.z3 - l.z1);
  xl4 = -2 * l.s3 * (-21 - 9 * emsq) * kZel;
  xgh2 = 2 * l.s4 * l.z32;
  xgh3 = 2 * l.s4 * (l.z33 - l.z31);
  xgh4 = -18 * l.s4 * kZel;
  xh2 = -2 * l.s2 * l.z22;
  xh3 = -2 * l.s2 * (l.z23 - l.z21);

  // Secular rates. Near the equator the node is undefined, and its rate
  // would blow up with 1/sin i: the node terms are dropped there.
  bool equatorial = in.inclo < 5.2359877e-2 || in.inclo > kPi - 5.2359877e-2;
  double ses = s.s1 * kZns * s.s5;
  double sis = s.s2 * kZns * (s.z11 + s.z13);
  double sls = -kZns * s.s3 * (s.z1 + s.z3 - 14 - 6 * emsq);
  double sghs = s.s4 * kZns * (s.z31 + s.z33 - 6);
  double shs = equatorial ? 0 : -kZns * s.s2 * (s.z21 + s.z23);
  // Guards only against an exact zero. Within 3 degrees of the equator, either way round, shs is
  // already 0 and stays so.
  if (sinim != 0) shs = shs / sinim;
  double sgs = sghs - cosim * shs;
  dedt = ses + l.s1 * kZnl * l.s5;
  didt = sis + l.s2 * kZnl * (l.z11 + l.z13);
  dmdt = sls - kZnl * l.s3 * (l.z1 + l.z3 - 14 - 6 * emsq);
  double sghl = l.s4 * kZnl * (l.z31 + l.z33 - 6);
  double shll = equatorial ? 0 : -kZnl * l.s2 * (l.z21 + l.z23);
  domdt = sgs + sghl;
  dnodt = shs;
  if (sinim != 0) {
    domdt = domdt - cosim / sinim * shll;
    dnodt = dnodt + shll / sinim;
  }

  // Resonance: a one-day orbit, or a half-day one eccentric enough.
  irez = 0;
  // Periods between 1200 and 1800 minutes.
  if (nm < 0.0052359877 && nm > 0.0034906585) irez = 1;
  // Periods from about 680 to 761 minutes; the two bands do not overlap.
  if (nm >= 8.26e-3 && nm <= 9.24e-3 && em >= 0.5) irez = 2;
  // The resonance fields keep their zeros here, because TSgp4::Init starts from a fresh object.
  if (irez == 0) return;

  double theta = std::fmod(gsto, kTwoPi);
  // One over the semi-major axis in earth radii: about 0.24 for a half-day orbit, 0.15 for a
  // one-day one.
  double aonv = std::pow(nm / kSgp4Xke, 2.0 / 3);
  if (irez == 2) {
    double cosisq = cosim * cosim, eoc = em * emsq;
    double g201 = -0.306 - (em - 0.64) * 0.440;
    double g211, g310, g322, g410, g422, g520, g521, g532, g533;
    // Fits in pieces over the eccentricity, with breaks at 0.65, 0.7 and 0.715. At 0.68 this takes
    // the second branch with the quadratic g520, then the first branch of the next test. The
    // pieces meet only nearly: at 0.65 g211 is 1.888 from one and 1.891 from the other.
    if (em <= 0.65) {
      g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
      g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
      g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
      g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
      g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
      g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
    } else {
      g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
      g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
      g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
      g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
      g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
      if (em > 0.715)
        g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
      else
        g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
    }
    if (em < 0.7) {
      g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
      g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
      g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
    } else {
      g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
      g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
      g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
    }
    double sini2 = sinim * sinim;
    double f220 = 0.75 * (1 + 2 * cosim + cosisq);
    double f221 = 1.5 * sini2;
    double f321 = 1.875 * sinim * (1 - 2 * cosim - 3 * cosisq);
    double f322 = -1.875 * sinim * (1 + 2 * cosim - 3 * cosisq);
    double f441 = 35 * sini2 * f220;
    double f442 = 39.3750 * sini2 * sini2;
    double f522 = 9.84375 * sinim * (sini2 * (1 - 2 * cosim - 5 * cosisq) + 0.33333333 * (-2 + 4 * cosim + 6 * cosisq));
    double f523 = sinim * (4.92187512 * sini2 * (-2 - 4 * cosim + 10 * cosisq) + 6.56250012 * (1 + 2 * cosim - 3 * cosisq));
    double f542 = 29.53125 * sinim * (2 - 8 * cosim + cosisq * (-12 + 8 * cosim + 10 * cosisq));
    double f543 = 29.53125 * sinim * (-2 - 8 * cosim + cosisq * (12 + 8 * cosim - 10 * cosisq));
    double temp1 = 3 * nm * nm * aonv * aonv;
    double temp = temp1 * 1.7891679e-6;
    d2201 = temp * f220 * g201;
    d2211 = temp * f221 * g211;
    // Each further degree of the gravity field, the first digit of the d names, brings one more
    // factor of 1/a.
    temp1 = temp1 * aonv;
    temp = temp1 * 3.7393792e-7;
    d3210 = temp * f321 * g310;
    d3222 = temp * f322 * g322;
    temp1 = temp1 * aonv;
    temp = 2 * temp1 * 7.3636953e-9;
    d4410 = temp * f441 * g410;
    d4422 = temp * f442 * g422;
    temp1 = temp1 * aonv;
    temp = temp1 * 1.1428639e-7;
    d5220 = temp * f522 * g520;
    d5232 = temp * f523 * g532;
    temp = 2 * temp1 * 2.1765803e-9;
    d5421 = temp * f542 * g521;
    d5433 = temp * f543 * g533;
    xlamo = std::fmod(in.mo + in.nodeo + in.nodeo - theta - theta, kTwoPi);
    // The drift of xlamo's angle without the mean motion: mdot already contains no, so it is taken
    // off again. In step with the earth, no + xfact is close to zero. dmdt and dnodt must be set
    // by now.
    xfact = in.mdot + dmdt + 2 * (in.nodedot + dnodt - kRptim) - in.no;
  } else {
    double g200 = 1 + emsq * (-2.5 + 0.8125 * emsq);
    double g310 = 1 + 2 * emsq;
    double g300 = 1 + emsq * (-6 + 6.60937 * emsq);
    double f220 = 0.75 * (1 + cosim) * (1 + cosim);
    double f311 = 0.9375 * sinim * sinim * (1 + 3 * cosim) - 0.75 * (1 + cosim);
    double f330 = 1 + cosim;
    f330 = 1.875 * f330 * f330 * f330;
    double d1 = 3 * nm * nm * aonv * aonv;
    del2 = 2 * d1 * f220 * g200 * 1.7891679e-6;
    del3 = 3 * d1 * f330 * g300 * 2.2123015e-7 * aonv;
    del1 = d1 * f311 * g310 * 2.1460748e-6 * aonv;
    xlamo = std::fmod(in.mo + in.nodeo + in.argpo - theta, kTwoPi);
    xfact = in.mdot + (in.argpdot + in.nodedot) - kRptim + dmdt + domdt + dnodt - in.no;
  }

  InitPhases();
  // The integrator's state at the epoch, the same both ways; the steps
  // from it are worked out as times ask for them.
  TSgp4ResonanceStep first{xlamo, no};
  // Needs the coefficients, xfact and the phases, so it follows InitPhases.
  Rates(first, 0);
  ahead.Start(first);
  behind.Start(first);
}
