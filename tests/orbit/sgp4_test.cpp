// The model's contract beyond the published verification states: what it
// refuses, that a call depends on nothing but its time, that the resonance
// integrator's shortcuts join up, and what the mean elements mean.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/sgp4.h"
#include "tests/support/sgp4_set.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TSgp4Elements Elements(double n, double e, double inclDeg, double bstar = 1e-4) {
  return owttest::Sgp4Set({.meanMotion = n, .eccentricity = e, .inclinationDeg = inclDeg, .bstar = bstar});
}

const TSgp4Elements kLow = Elements(15.5, 0.0007, 51.6, 3e-5);
const TSgp4Elements kMolniya = Elements(2.006, 0.72, 63.4);
const TSgp4Elements kGeo = Elements(1.0027, 0.0002, 0.05);

TEST(Sgp4, RefusesElementsItCannotRun) {
  struct TCase {
    const char* what;
    TSgp4Elements el;
    int code;
  };
  auto with = [](auto change) {
    TSgp4Elements el = kLow;
    change(el);
    return el;
  };
  const TCase cases[] = {
      {"eccentricity 1", with([](TSgp4Elements& e) { e.eccentricity = 1; }), kSgp4BadEccentricity},
      {"negative eccentricity", with([](TSgp4Elements& e) { e.eccentricity = -0.01; }), kSgp4BadEccentricity},
      {"eccentricity not a number", with([](TSgp4Elements& e) { e.eccentricity = kNaN; }), kSgp4BadEccentricity},
      {"zero mean motion", with([](TSgp4Elements& e) { e.meanMotion = 0; }), kSgp4BadMeanMotion},
      {"negative mean motion", with([](TSgp4Elements& e) { e.meanMotion = -15; }), kSgp4BadMeanMotion},
      {"infinite mean motion", with([](TSgp4Elements& e) { e.meanMotion = kInf; }), kSgp4BadMeanMotion},
      {"mean motion not a number", with([](TSgp4Elements& e) { e.meanMotion = kNaN; }), kSgp4BadMeanMotion},
      // Would otherwise run to a position of not-a-numbers reported as good.
      {"node not a number", with([](TSgp4Elements& e) { e.ascNode = kNaN; }), kSgp4BadEccentricity},
      {"infinite drag", with([](TSgp4Elements& e) { e.bstar = kInf; }), kSgp4BadEccentricity},
      {"epoch not a number", with([](TSgp4Elements& e) { e.epochJdFrac = kNaN; }), kSgp4BadEccentricity},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSgp4 model;
    EXPECT_EQ(model.Init(c.el), c.code);
    EXPECT_EQ(model.Error(), c.code);
    TVector r{1, 2, 3}, v{4, 5, 6};
    EXPECT_EQ(model.Propagate(60, r, v), c.code);
    EXPECT_EQ(r, TVector{});
    EXPECT_EQ(v, TVector{});
  }

  // A good set afterwards starts afresh.
  TSgp4 model;
  model.Init(cases[0].el);
  EXPECT_EQ(model.Init(kLow), kSgp4Ok);
  TVector r, v;
  EXPECT_EQ(model.Propagate(60, r, v), kSgp4Ok);
  EXPECT_GT(VecLen(r), 6378.0);
}

// A time that is not a number would send the resonance integrator off
// the end of its kept states, and one far away would keep it stepping.
TEST(Sgp4, RefusesTimesItCannotReach) {
  for (const TSgp4Elements& el : {kLow, kMolniya, kGeo}) {
    TSgp4 model;
    ASSERT_EQ(model.Init(el), kSgp4Ok);
    for (double t : {kNaN, kInf, -kInf, 1e9, -1e9}) {
      TVector r{1, 2, 3}, v{4, 5, 6};
      EXPECT_EQ(model.Propagate(t, r, v), kSgp4BadTime) << t;
      EXPECT_EQ(r, (TVector{1, 2, 3})) << t;
    }
    // A century on is still a time (the low orbit has long decayed by then).
    TVector r, v;
    EXPECT_NE(model.Propagate(100 * 365.25 * 1440, r, v), kSgp4BadTime);
  }
}

TEST(Sgp4, DeepSpaceFromAPeriodOf225Minutes) {
  struct TCase {
    double meanMotion;
    bool deep;
  };
  // 1440 / 225 = 6.4 revolutions a day.
  for (TCase c : {TCase{15.5, false}, TCase{6.45, false}, TCase{6.35, true}, TCase{2.006, true}, TCase{1.0027, true}}) {
    TSgp4 model;
    ASSERT_EQ(model.Init(Elements(c.meanMotion, 0.01, 45)), kSgp4Ok) << c.meanMotion;
    EXPECT_EQ(model.DeepSpace(), c.deep) << c.meanMotion;
  }
}

// Each call depends on its time alone: the same times asked in another
// order, or of a copy, give the same bits.
TEST(Sgp4, ResultsDoNotDependOnEarlierCalls) {
  const std::vector<double> times = {0, 719.5, 720, 30000, -1440, 5 * 1440, 1e-3, 23040.5, -23040.5, 100000};
  for (const TSgp4Elements& el : {kLow, kMolniya, kGeo}) {
    TSgp4 model;
    ASSERT_EQ(model.Init(el), kSgp4Ok);
    std::vector<TVector> pos, vel;
    for (double t : times) {
      TVector r, v;
      model.Propagate(t, r, v);
      pos.push_back(r);
      vel.push_back(v);
    }
    TSgp4 copy = model;
    for (size_t i = times.size(); i-- > 0;) {
      TVector r, v;
      copy.Propagate(times[i], r, v);
      EXPECT_EQ(r, pos[i]) << times[i];
      EXPECT_EQ(v, vel[i]) << times[i];
      model.Propagate(times[i], r, v);
      EXPECT_EQ(r, pos[i]) << times[i];
    }
  }
}

// The integrator's table fills as times ask for it, from whichever call
// asks first, and one model may serve several threads: threads that ask at
// once, in different orders, for steps the table has not reached (and past
// its end) get the bits of a model that filled it in order.
TEST(Sgp4, ThreadsSharingAModelGetTheBitsOfOne) {
  std::vector<double> times;
  for (int i = 0; i < 240; ++i) times.push_back((i % 2 ? 1 : -1) * (360.0 * (i * 37 % 230) + 0.25));
  for (const TSgp4Elements& el : {kMolniya, kGeo}) {
    TSgp4 inOrder;
    ASSERT_EQ(inOrder.Init(el), kSgp4Ok);
    std::vector<TVector> want(times.size());
    for (int k = 1; k <= 120; ++k) {  // fills the table a step at a time
      TVector r, v;
      inOrder.Propagate(k * 720.0, r, v);
      inOrder.Propagate(-k * 720.0, r, v);
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
      TVector v;
      inOrder.Propagate(times[i], want[i], v);
    }
    TSgp4 shared;
    ASSERT_EQ(shared.Init(el), kSgp4Ok);
    constexpr int kThreads = 4;
    constexpr std::size_t kOrder[kThreads] = {1, 7, 11, 13};  // prime to the count: each visits every time
    std::vector<std::vector<TVector>> got(kThreads, std::vector<TVector>(times.size()));
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
      threads.emplace_back([&, n] {
        for (std::size_t j = 0; j < times.size(); ++j) {
          std::size_t i = (j * kOrder[n] + 61 * n) % times.size();
          TVector v;
          shared.Propagate(times[i], got[n][i], v);
        }
      });
    }
    for (std::thread& t : threads) t.join();
    for (int n = 0; n < kThreads; ++n) {
      for (std::size_t i = 0; i < times.size(); ++i) ASSERT_EQ(got[n][i], want[i]) << "thread " << n << " at " << times[i];
    }
  }
}

// The resonance is integrated in half-day steps from the epoch, with the
// states at the first steps kept from Init and the ones past them worked
// out on the way: the orbit must run on smoothly across every step, the
// kept ones and the first ones worked out alike. Each state's rates are
// kept with it, so a step that used other rates than the state's shows as a
// jump; the table ends after 96 steps each way.
TEST(Sgp4, ResonantOrbitsRunOnAcrossTheIntegratorSteps) {
  constexpr double kStep = 720, kDt = 1e-6;
  for (const TSgp4Elements& el : {kMolniya, kGeo}) {
    TSgp4 model;
    ASSERT_EQ(model.Init(el), kSgp4Ok);
    for (int k : {1, 2, 3, 31, 32, 33, 34, 35, 40, 95, 96, 97, 98, -1, -2, -3, -32, -33, -34, -95, -96, -97, -98}) {
      double t = k * kStep;
      TVector r0, v0, r1, v1;
      ASSERT_EQ(model.Propagate(t - kDt, r0, v0), kSgp4Ok) << k;
      ASSERT_EQ(model.Propagate(t + kDt, r1, v1), kSgp4Ok) << k;
      double moved = VecLen(v0) * 2 * kDt * 60;  // km in 2 kDt minutes
      EXPECT_LT(VecLen(VecSub(r1, r0)), 2 * moved + 1e-6) << "step " << k << " of n = " << el.meanMotion;
      EXPECT_LT(VecLen(VecSub(v1, v0)), 0.02 * 2 * kDt * 60 + 1e-9) << "step " << k << " of n = " << el.meanMotion;
    }
  }
}

// A two-body orbit from the mean elements.
TVector KeplerPosition(const TSgp4Mean& m) {
  double n = m.meanMotion * kTwoPi / 1440;
  double a = std::pow(0.07436691613317342 / n, 2.0 / 3) * 6378.135;
  double e = m.eccentricity, E = m.meanAnomaly;
  for (int k = 0; k < 50; ++k) E -= (E - e * std::sin(E) - m.meanAnomaly) / (1 - e * std::cos(E));
  double xp = a * (std::cos(E) - e), yp = a * std::sqrt(1 - e * e) * std::sin(E);
  double cw = std::cos(m.argPerigee), sw = std::sin(m.argPerigee);
  double cn = std::cos(m.ascNode), sn = std::sin(m.ascNode);
  double ci = std::cos(m.inclination), si = std::sin(m.inclination);
  return {xp * (cw * cn - sw * sn * ci) - yp * (sw * cn + cw * sn * ci),
          xp * (cw * sn + sw * cn * ci) + yp * (cw * cn * ci - sw * sn), xp * sw * si + yp * cw * si};
}

// The mean elements are the epoch's at the epoch and, later, those of an
// orbit that stays with the satellite: what is left is the periodic terms
// the mean elements leave out.
TEST(Sgp4, MeanElementsFollowTheSatellite) {
  struct TCase {
    TSgp4Elements el;
    double tolerance;  // of the radius
  };
  for (const TCase& c : {TCase{kLow, 0.005}, TCase{Elements(14.2, 0.01, 98.0), 0.005}, TCase{kMolniya, 0.03},
                         TCase{kGeo, 0.002}}) {
    SCOPED_TRACE("n = " + std::to_string(c.el.meanMotion));
    TSgp4 model;
    ASSERT_EQ(model.Init(c.el), kSgp4Ok);
    TVector r, v;
    TSgp4Mean m;
    ASSERT_EQ(model.Propagate(0, r, v, &m), kSgp4Ok);
    EXPECT_NEAR(m.meanMotion, c.el.meanMotion, 1e-3 * c.el.meanMotion);
    EXPECT_DOUBLE_EQ(m.eccentricity, c.el.eccentricity);
    EXPECT_DOUBLE_EQ(m.inclination, c.el.inclination);
    EXPECT_NEAR(m.ascNode, c.el.ascNode, 1e-12);
    EXPECT_NEAR(m.argPerigee, c.el.argPerigee, 1e-12);
    EXPECT_NEAR(m.meanAnomaly, c.el.meanAnomaly, 1e-12);
    for (double t = -3 * 1440; t <= 10 * 1440; t += 37) {
      ASSERT_EQ(model.Propagate(t, r, v, &m), kSgp4Ok) << t;
      for (double angle : {m.ascNode, m.argPerigee, m.meanAnomaly}) {
        EXPECT_GE(angle, 0) << t;
        EXPECT_LT(angle, kTwoPi) << t;
      }
      EXPECT_LT(VecLen(VecSub(KeplerPosition(m), r)), c.tolerance * VecLen(r)) << t;
    }
  }
}

}  // namespace
