#pragma once

#include "orbit/sgp4_kept.h"
#include "orbit/sincos.h"

// The deep-space part of SGP4 (orbits of 225 minutes or more): secular rates
// and periodics from the sun and the moon, and the resonances of half-day and
// one-day orbits with the earth's gravity field. Internal to orbit; TSgp4
// holds one and calls it.

// What the deep-space terms need from the near-earth initialisation.
struct TSgp4DeepInput {
  double epoch = 0;    // days since 1950 January 0.0 UTC
  double gsto = 0;     // sidereal angle at the epoch, radians
  double ecco = 0;
  double inclo = 0;
  double nodeo = 0;
  double argpo = 0;
  double mo = 0;
  double no = 0;       // un-Kozai'd mean motion, radians per minute
  double mdot = 0;     // near-earth secular rates, radians per minute
  double argpdot = 0;
  double nodedot = 0;
};

// The mean elements as the secular update moves them.
struct TSgp4MeanState {
  double em = 0;
  double inclm = 0;
  double nodem = 0;
  double argpm = 0;
  double mm = 0;
  double nm = 0;  // radians per minute
};

struct TSgp4Deep {
  void Init(const TSgp4DeepInput& in);
  // Secular lunar-solar rates and the resonance at t minutes after epoch.
  void Secular(double t, TSgp4MeanState& m) const;
  // The resonance integrator's state at its last whole step from the epoch
  // towards t, and that step's time (minutes): where Secular takes its last
  // part of a step from.
  TSgp4ResonanceStep StepTowards(double t, double& atime) const { return After(WholeSteps(t), t > 0, atime); }
  // The whole steps from the epoch towards t, and the state after n of
  // them ahead of the epoch or behind it: StepTowards in two parts, so
  // times in the same step can share its state.
  static long WholeSteps(double t);
  TSgp4ResonanceStep After(long n, bool forward, double& atime) const;
  // Adds the lunar-solar periodics at t to the elements; returns the sine
  // and cosine of the new inclination.
  TSinCos Periodic(double t, double& ep, double& inclp, double& nodep, double& argpp, double& mp) const;

  // Lunar-solar periodic coefficients (solar s*, lunar the rest) and the
  // two bodies' mean anomalies at the epoch.
  double se2 = 0, se3 = 0, si2 = 0, si3 = 0, sl2 = 0, sl3 = 0, sl4 = 0, sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0,
         sh3 = 0;
  double ee2 = 0, e3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0, xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0,
         xh3 = 0;
  double zmos = 0, zmol = 0;
  // Lunar-solar secular rates, per minute.
  double dedt = 0, didt = 0, dmdt = 0, dnodt = 0, domdt = 0;

  // Resonance: 0 none, 1 one-day (synchronous), 2 half-day.
  int irez = 0;
  double gsto = 0, no = 0, argpo = 0, argpdot = 0;
  double xfact = 0, xlamo = 0;
  double del1 = 0, del2 = 0, del3 = 0;  // one-day terms
  double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0,
         d5433 = 0;  // half-day terms
  // The terms' phase angles as turns (sine and cosine of minus the angle),
  // so each term's angle is a product of turns instead of a fresh sine.
  TSinCos phase[5] = {};

  // The integrator runs in fixed half-day steps from the epoch. Its state
  // after each step each way is kept, so a time within the table starts
  // from its own step instead of from the epoch; past the table it steps on
  // from the last one. The steps are the same either way, so the results
  // are too. The table reaches 48 days: with 16, a month's scan stepped
  // each time on from the 16th day, and the integrator was a quarter of its
  // time. It fills as times ask for it: a day's scan needs three states,
  // and 96 steps each way at every Init were a fifth of such a scan's
  // deep-space time.
  static constexpr int kKept = TSgp4KeptSteps::kSize - 1;
  TSgp4KeptSteps ahead, behind;

private:
  void InitPhases();
  // The integrator's derivatives at one state, put into it.
  void Rates(TSgp4ResonanceStep& s, double atime) const;
  // The state one step on from s at atime, with its rates.
  TSgp4ResonanceStep Step(const TSgp4ResonanceStep& s, double atime, double delt) const;
};
