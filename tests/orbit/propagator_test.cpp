// The propagator seam: both models behind one interface, their stepping
// form, their faults, and SGP4's day numbers and frames.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <string>

#include "orbit/numeric.h"
#include "orbit/orbitmodels.h"
#include "orbit/propagate.h"
#include "orbit/propagator.h"
#include "orbit/sgp4.h"
#include "orbit/timebase.h"
#include "tests/support/element_set.h"

namespace {

// Compares the 64-bit patterns, so it is stricter than == for zeros (0.0 and -0.0 differ) and
// looser for not-a-numbers (two with the same bits match). Tests use it where two paths must do
// identical arithmetic, not merely agree closely.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool SameBits(const TVector& a, const TVector& b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }

// A low orbit, a Molniya (deep space) and a stationary one (resonant).
std::vector<TSatElements> Orbits() {
  // The order matters, since tests pick the low orbit as Orbits()[0]. The periods are about 93,
  // 718 and 1436 minutes, so the last two lie beyond SGP4's 225-minute deep-space limit. The
  // common epoch, 19783.25, is written out again in the SGP4 frame test and must change together
  // with it.
  return {owttest::ElementSet({.name = "LOW", .epoch = 19783.25, .inclinationDeg = 51.6, .node = 1.1,
                               .eccentricity = 0.0007, .perigee = 2.2, .anomaly = 0.4, .meanMotion = 15.49}),
          owttest::ElementSet({.name = "MOLNIYA", .epoch = 19783.25, .inclinationDeg = 63.4, .node = 4.0,
                               .eccentricity = 0.72, .perigee = 4.7, .anomaly = 5.9, .meanMotion = 2.006}),
          owttest::ElementSet({.name = "GEO", .epoch = 19783.25, .inclinationDeg = 0.05, .node = 0.3,
                               .eccentricity = 0.0002, .perigee = 0.1, .anomaly = 2.0, .meanMotion = 1.0027})};
}

TEST(Propagator, TheFactoryMakesTheChosenModel) {
  TPropagatorFactory factory;
  EXPECT_EQ(TOrbitModel::Classic, factory.Model());
  // This overload takes the model from the factory's setting. The static one used in later tests
  // is given the model as its first argument and needs no factory.
  EXPECT_EQ(TOrbitModel::Classic, factory.Make(Orbits()[0])->Model());
  factory.SetModel(TOrbitModel::Sgp4);
  EXPECT_EQ(TOrbitModel::Sgp4, factory.Make(Orbits()[0])->Model());
}

// Each model has one row, its maker makes that model, and no two rows share
// a stored value, a label or a command-line name.
TEST(Propagator, EachModelRowMakesItsModelAndNamesItOnce) {
  std::set<std::string> values, labels, cli;
  for (const TOrbitModelRow& row : OrbitModelRows()) {
    // Compares addresses, so the lookup must return the table's own row. If two rows had the same
    // id, the lookup could match only one of them and the other would fail here.
    EXPECT_EQ(&OrbitModelRowOf(row.id), &row);
    // The row's maker is called directly with null terms, then the factory is asked for the same
    // id, so both ways of making a model are tied to the row.
    EXPECT_EQ(row.make(Orbits()[0], nullptr)->Model(), row.id) << row.iniValue;
    EXPECT_EQ(TPropagatorFactory::Make(row.id, Orbits()[1])->Model(), row.id) << row.iniValue;
    // insert().second is false when the string is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(values.insert(row.iniValue).second) << row.iniValue;
    EXPECT_TRUE(labels.insert(row.label).second) << row.label;
    EXPECT_TRUE(cli.insert(row.cliName).second) << row.cliName;
  }
  EXPECT_EQ(OrbitModelRows().front().id, TOrbitModel::Classic);  // what runs with nothing chosen
}

TEST(Propagator, ClassicStateAtIsComputeState) {
  for (const TSatElements& e : Orbits()) {
    auto prop = TPropagatorFactory::Make(TOrbitModel::Classic, e);
    // Offsets in days, with one before the epoch and one exactly on it.
    for (double dt : {-2.0, 0.0, 0.3, 9.7}) {
      TSatState a, b;
      TSatElements blockA, blockB;
      EXPECT_EQ(TOrbitFault::None, prop->StateAt(e.Epoch + dt, a, blockA));
      ComputeState(e, e.Epoch + dt, b, blockB);
      // Bit equality holds only while StateAt does the same arithmetic as ComputeState; even a
      // reordered sum could break it.
      EXPECT_TRUE(SameBits(a.FixedPos, b.FixedPos) && SameBits(a.Vel, b.Vel) && SameBits(a.Heading, b.Heading));
      EXPECT_TRUE(SameBits(blockA.MeanAnomaly, blockB.MeanAnomaly) && SameBits(blockA.AscNode, blockB.AscNode));
    }
  }
}

TEST(Propagator, Sgp4IsTheModelAtMinutesFromTheEpochInTheProgramsFrames) {
  for (const TSatElements& e : Orbits()) {
    SCOPED_TRACE(e.Name.Str());
    TMeanSetTerms terms{2.5e-5};
    auto prop = TPropagatorFactory::Make(TOrbitModel::Sgp4, e, &terms);
    TSgp4 model;
    TSgp4Elements m;
    // 2440587.5 is the Julian date of day 0 of the program's day count, so this gives 2460370.5.
    // The quarter day goes in separately, because adding it to so large a number would leave fewer
    // bits for the time of day.
    m.epochJd = 2440587.5 + 19783;
    m.epochJdFrac = 0.25;
    m.bstar = terms.bstar;
    m.inclination = e.Inclination;
    m.ascNode = e.AscNode;
    m.eccentricity = e.Eccentricity;
    m.argPerigee = e.ArgPerigee;
    m.meanAnomaly = e.MeanAnomaly;
    m.meanMotion = e.MeanMotion;
    ASSERT_EQ(kSgp4Ok, model.Init(m));
    for (double minutes : {0.0, 1.0, 97.3, 1440.0 * 3.3, -600.0}) {
      // The propagator takes days where the model takes minutes: 1440 * 3.3 minutes becomes the
      // epoch plus 3.3 days. Near 19783 a double resolves about 3.6e-12 day, so rounding t can
      // shift a low satellite by about a millimetre, and the comparisons below need tolerances.
      const double t = e.Epoch + minutes / 1440;
      TVector pos, vel;
      TSgp4Mean mean;
      ASSERT_EQ(kSgp4Ok, model.Propagate(minutes, pos, vel, &mean));
      TSatState st;
      TSatElements block;
      ASSERT_EQ(TOrbitFault::None, prop->StateAt(t, st, block));
      // The model's frame is the inertial one; Earth-fixed by the sidereal angle.
      EXPECT_NEAR(pos.x, st.Pos.x, 1e-6);
      EXPECT_NEAR(pos.z, st.Pos.z, 1e-6);
      EXPECT_NEAR(vel.y, st.Vel.y, 1e-9);
      TVector fixed = InertialToFixed(st.Pos, t);
      // Tighter than the position check above because both sides start from st.Pos at the same t,
      // so the rounding of the minutes does not enter.
      EXPECT_NEAR(0, VecLen(VecSub(fixed, st.FixedPos)), 1e-8);
      EXPECT_EQ(t, st.Time);
      // The stored block: the secular elements at t (the minutes come from
      // the day numbers, a few ulps from those given here).
      EXPECT_EQ(t, block.Epoch);
      EXPECT_NEAR(mean.meanMotion, block.MeanMotion, 1e-12);
      // The anomaly gets the loosest bound of the block because it runs fastest. At 15.49
      // revolutions a day it gains about 97 radians a day, so a time error of 1.8e-12 day already
      // makes 1.8e-10 radian.
      EXPECT_NEAR(mean.meanAnomaly, block.MeanAnomaly, 1e-9);
      EXPECT_NEAR(mean.ascNode, block.AscNode, 1e-12);
      EXPECT_NEAR(mean.argPerigee, block.ArgPerigee, 1e-12);
      EXPECT_NEAR(mean.eccentricity, block.Eccentricity, 1e-15);
      EXPECT_EQ(e.Name, block.Name);
      // ElementsAt must give the very anomaly that StateAt stored in its block, not one worked out
      // differently.
      EXPECT_TRUE(SameBits(block.MeanAnomaly, prop->ElementsAt(t).MeanAnomaly));
    }
  }
}

TEST(Propagator, TheDragTermComesFromTheTermsOrIsZero) {
  const TSatElements low = Orbits()[0];
  TMeanSetTerms drag{4e-4};
  TSatState with, without, zero;
  TSatElements block;
  const double t = low.Epoch + 5;
  TPropagatorFactory::Make(TOrbitModel::Sgp4, low, &drag)->StateAt(t, with, block);
  TPropagatorFactory::Make(TOrbitModel::Sgp4, low)->StateAt(t, without, block);
  TMeanSetTerms none{0};
  TPropagatorFactory::Make(TOrbitModel::Sgp4, low, &none)->StateAt(t, zero, block);
  // Five days are enough for the drag term to move the low satellite by more than a kilometre,
  // which proves that the term reaches the model.
  EXPECT_GT(VecLen(VecSub(with.Pos, without.Pos)), 1.0);
  // Leaving the terms out must equal an explicit zero to the last bit.
  EXPECT_TRUE(SameBits(without.Pos, zero.Pos));
}

TEST(Propagator, SteppingGivesTheModelsStates) {
  for (TOrbitModel model : {TOrbitModel::Classic, TOrbitModel::Sgp4}) {
    for (const TSatElements& e : Orbits()) {
      SCOPED_TRACE(e.Name.Str());
      auto prop = TPropagatorFactory::Make(model, e);
      for (int k = 0; k < 300; ++k) {
        // Steps of about 20 minutes, from one day before the epoch to about 3.1 days after it.
        const double t = e.Epoch - 1 + k * 0.0137;
        TSatState stepped, whole;
        TSatElements block;
        // Locate takes the Earth's turn from the caller and must come first, as Complete works on
        // the state it filled. Velocity and heading are compared only after Complete.
        ASSERT_EQ(TOrbitFault::None, prop->Locate(t, EarthTurn(t), stepped));
        prop->Complete(stepped);
        ASSERT_EQ(TOrbitFault::None, prop->StateAt(t, whole, block));
        // SGP4 must give identical bits in both forms. The classic model is held to 1e-8 km, a
        // hundredth of a millimetre, and on position only.
        if (model == TOrbitModel::Sgp4) {
          ASSERT_TRUE(SameBits(whole.FixedPos, stepped.FixedPos) && SameBits(whole.Vel, stepped.Vel) &&
                      SameBits(whole.Heading, stepped.Heading));
        } else {
          ASSERT_LT(VecLen(VecSub(whole.FixedPos, stepped.FixedPos)), 1e-8);
        }
      }
    }
  }
}

TEST(Propagator, DecayedAndInvalidElementsAreFaultsForBothModels) {
  // Perigee 3300 km inside the Earth, passed at the epoch.
  TSatElements down = owttest::ElementSet({.epoch = 19783.25, .inclinationDeg = 51.6, .eccentricity = 0.5,
                                           .meanMotion = 15.5});
  // A classic mean motion that the decay brings to zero within two days.
  TSatElements fading = owttest::ElementSet({.epoch = 19783.25, .inclinationDeg = 51.6, .eccentricity = 0.001,
                                             .meanMotion = 0.5, .decay = -0.4});
  // An ellipse needs an eccentricity below 1; at 1.2 the term 1 - e * e is -0.44 and has no real
  // square root.
  TSatElements noOrbit = owttest::ElementSet({.epoch = 19783.25, .eccentricity = 1.2, .meanMotion = 15.5});
  struct Case {
    const char* what;
    TOrbitModel model;
    TSatElements e;
    double dt;
    // True where the fault must be exactly Decayed; otherwise any fault will do.
    bool decayedOnly;
  } cases[] = {
      {"classic under the surface", TOrbitModel::Classic, down, 0, true},
      {"SGP4 under the surface", TOrbitModel::Sgp4, down, 0, false},
      {"classic mean motion gone", TOrbitModel::Classic, fading, 2, true},
      {"classic no ellipse", TOrbitModel::Classic, noOrbit, 0, false},
      {"SGP4 no ellipse", TOrbitModel::Sgp4, noOrbit, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto prop = TPropagatorFactory::Make(c.model, c.e);
    TSatState st;
    TSatElements block;
    const double t = c.e.Epoch + c.dt;
    TOrbitFault fault = prop->StateAt(t, st, block);
    EXPECT_NE(TOrbitFault::None, fault);
    if (c.decayedOnly) {
      EXPECT_EQ(TOrbitFault::Decayed, fault);
    }
    // The stepping form must report the same fault as the whole one, so a caller may use either to
    // learn that a satellite is gone.
    EXPECT_EQ(fault, prop->Locate(t, EarthTurn(t), st));
  }
  // Before the mean motion is gone the classic orbit is fine.
  TSatState st;
  TSatElements block;
  EXPECT_EQ(TOrbitFault::None, TPropagatorFactory::Make(TOrbitModel::Classic, fading)->StateAt(fading.Epoch, st, block));
}

TEST(Propagator, BelowSurfaceIsInsideTheEllipsoid) {
  // The points straddle the surface closely on two axes. A sphere of equatorial radius would
  // wrongly put the polar point at 6356.9 km below the surface, so that case shows the flattening
  // is used.
  EXPECT_TRUE(BelowSurface({6378.0, 0, 0}));
  EXPECT_FALSE(BelowSurface({6378.2, 0, 0}));
  EXPECT_TRUE(BelowSurface({0, 0, 6356.7}));
  EXPECT_FALSE(BelowSurface({0, 0, 6356.9}));
  EXPECT_FALSE(BelowSurface({0, 6400, 0}));
}

}  // namespace
