#include <cmath>

#include "orbit/numeric.h"
#include "orbit/sgp4_angle.h"
#include "orbit/sgp4_deep.h"

TSinCos TSgp4Deep::Periodic(double t, double& ep, double& inclp, double& nodep, double& argpp, double& mp) const {
  constexpr double zns = 1.19459e-5, zes = 0.01675, znl = 1.5835218e-4, zel = 0.05490;
  // The sun's terms, from its mean anomaly at t.
  // Each body's true anomaly to first order in its eccentricity, a small
  // step from its mean anomaly.
  TSinCos sczm = SinCos(zmos + zns * t);
  TSinCos sczf = SinCosAfterStep(sczm, 2 * zes * sczm.s);
  double sinzf = sczf.s;
  double f2 = 0.5 * sinzf * sinzf - 0.25;
  double f3 = -0.5 * sinzf * sczf.c;
  double ses = se2 * f2 + se3 * f3;
  double sis = si2 * f2 + si3 * f3;
  double sls = sl2 * f2 + sl3 * f3 + sl4 * sinzf;
  double sghs = sgh2 * f2 + sgh3 * f3 + sgh4 * sinzf;
  double shs = sh2 * f2 + sh3 * f3;
  // The moon's.
  sczm = SinCos(zmol + znl * t);
  sczf = SinCosAfterStep(sczm, 2 * zel * sczm.s);
  sinzf = sczf.s;
  f2 = 0.5 * sinzf * sinzf - 0.25;
  f3 = -0.5 * sinzf * sczf.c;
  double sel = ee2 * f2 + e3 * f3;
  double sil = xi2 * f2 + xi3 * f3;
  double sll = xl2 * f2 + xl3 * f3 + xl4 * sinzf;
  double sghl = xgh2 * f2 + xgh3 * f3 + xgh4 * sinzf;
  double shll = xh2 * f2 + xh3 * f3;

  double pe = ses + sel, pinc = sis + sil, pl = sls + sll, pgh = sghs + sghl, ph = shs + shll;
  inclp += pinc;
  ep += pe;
  TSinCos sci = SinCos(inclp);
  double sinip = sci.s, cosip = sci.c;
  if (inclp >= 0.2) {
    ph /= sinip;
    pgh -= cosip * ph;
    argpp += pgh;
    nodep += ph;
    mp += pl;
    return sci;
  }
  // Low inclination: the node and perigee are ill-defined, so the terms
  // go into the components of the orbit normal and the mean longitude
  // (Lyddane's form) and the angles are recovered from those.
  TSinCos scop = SinCos(nodep);
  double sinop = scop.s, cosop = scop.c;
  double alfdp = sinip * sinop + (ph * cosop + pinc * cosip * sinop);
  double betdp = sinip * cosop + (-ph * sinop + pinc * cosip * cosop);
  nodep = RemTwoPi(nodep);
  double xls = mp + argpp + cosip * nodep;
  double dls = pl + pgh - pinc * nodep * sinip;
  xls += dls;
  double xnoh = nodep;
  nodep = std::atan2(alfdp, betdp);
  // Keep the node on the same turn as before.
  if (std::fabs(xnoh - nodep) > kPi) {
    if (nodep < xnoh)
      nodep += kTwoPi;
    else
      nodep -= kTwoPi;
  }
  mp += pl;
  argpp = xls - mp - cosip * nodep;
  return sci;
}
