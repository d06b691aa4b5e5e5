// The next passes kept up to date second by second: the same passes as a
// fresh search at every time, their AOS and LOS each reported once, and no
// day rescanned.

#include "scan/nextpasses.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "scan/scancore.h"
#include "store/site.h"
#include "tests/scan/scanfixture.h"

namespace {

using scantest::kEpoch;
using scantest::kMinute;
constexpr double kSecond = 1.0 / 86400;

// Counts the states asked of a propagator.
class TCountingPropagator : public TPropagator {
public:
  TCountingPropagator(std::unique_ptr<TPropagator> inner, std::atomic<long>& count)
      : TPropagator(inner->Source()), inner_(std::move(inner)), count_(count) {}
  TOrbitModel Model() const override { return inner_->Model(); }
  TOrbitFault StateAt(double t, TSatState& state, TSatElements& block) const override {
    ++count_;
    return inner_->StateAt(t, state, block);
  }
  TSatElements ElementsAt(double t) const override { return inner_->ElementsAt(t); }
  TOrbitFault Locate(double t, const TEarthTurn& turn, TSatState& state) override {
    return inner_->Locate(t, turn, state);
  }
  void Complete(TSatState& state) override { inner_->Complete(state); }
  bool BoundMotion(double t0, double t1, TMotionBound& bound) const override {
    return inner_->BoundMotion(t0, t1, bound);
  }

private:
  std::unique_ptr<TPropagator> inner_;
  std::atomic<long>& count_;
};

struct TWorld {
  std::vector<TSatElements> sats = scantest::MixedSatellites();
  TSite site = scantest::SiteAt("Here", 48.0, 11.0, 0);
  TRefineSites sites;
  std::atomic<long> states{0};

  TWorld() { sites.primary = &site; }
  TNextPasses Make(double alertDays = 0) {
    std::vector<std::unique_ptr<TPropagator>> props;
    for (const TSatElements& e : sats)
      props.push_back(std::make_unique<TCountingPropagator>(TPropagatorFactory::Make(TOrbitModel::Sgp4, e), states));
    return TNextPasses(std::move(props), sites, alertDays);
  }
};

void ExpectSamePasses(const TNextPasses& a, const TNextPasses& b, double now) {
  // The newest pass at the day's end may be found by one and not yet by
  // the other, their grids being apart.
  auto within = [now](const TNextPass& n) { return !(n.pass.aos > now + kNextPassesSpan - 2 * kNextPassesStep); };
  std::vector<TNextPass> x, y;
  for (const TNextPass& n : a.Passes())
    if (within(n)) x.push_back(n);
  for (const TNextPass& n : b.Passes())
    if (within(n)) y.push_back(n);
  ASSERT_EQ(x.size(), y.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(x[i].satellite, y[i].satellite);
    EXPECT_EQ(std::isnan(x[i].pass.aos), std::isnan(y[i].pass.aos));
    if (!std::isnan(x[i].pass.aos)) {
      EXPECT_NEAR(x[i].pass.aos, y[i].pass.aos, 0.003 * kSecond);
    }
    if (!std::isnan(x[i].pass.los) && !std::isnan(y[i].pass.los)) {
      EXPECT_NEAR(x[i].pass.los, y[i].pass.los, 0.003 * kSecond);
      EXPECT_NEAR(x[i].pass.maxElevation, y[i].pass.maxElevation, 1e-5);
    }
    EXPECT_EQ(x[i].seenByEye, y[i].seenByEye);
  }
}

}  // namespace

TEST(NextPasses, SecondBySecondTheyStayThePassesOfAFreshSearchAndNoDayIsScannedAgain) {
  TWorld world;
  const double start = kEpoch + 0.3;
  TNextPasses live = world.Make();
  live.Update(start);
  ASSERT_GT(live.Passes().size(), 5u);
  // By AOS, a pass on since before the search first.
  auto aosOf = [](const TNextPass& n) { return std::isnan(n.pass.aos) ? -INFINITY : n.pass.aos; };
  for (std::size_t i = 1; i < live.Passes().size(); ++i)
    EXPECT_LE(aosOf(live.Passes()[i - 1]), aosOf(live.Passes()[i]));
  // Three hours on, second by second, at a small part of a day's search per
  // minute.
  const long dayCost = world.states.load();
  double t = start;
  for (int minute = 0; minute < 180; ++minute) {
    world.states = 0;
    for (int s = 0; s < 60; ++s) {
      t += kSecond;
      live.Update(t);
    }
    EXPECT_LT(world.states.load(), dayCost / 50) << "minute " << minute;
    for (const TNextPass& n : live.Passes()) EXPECT_FALSE(n.pass.los < t) << "a pass over is listed";
  }
  TNextPasses fresh = world.Make();
  fresh.Update(t);
  ExpectSamePasses(live, fresh, t);
}

TEST(NextPasses, TheClockPassingAnAosAndALosReportsEachOnceAndAnAlertBefore) {
  TWorld world;
  const double start = kEpoch + 0.3;
  TNextPasses live = world.Make(10 * kMinute);
  live.Update(start);
  // The first pass still to come.
  const TNextPass* first = nullptr;
  for (const TNextPass& n : live.Passes())
    if (n.pass.aos > start + 11 * kMinute && !std::isnan(n.pass.los)) {
      first = &n;
      break;
    }
  ASSERT_NE(first, nullptr);
  const TNextPass pass = *first;
  std::vector<TPassEvent> events;
  double t = start;
  while (t < pass.pass.los + kSecond) {
    t += kSecond;
    live.Update(t, &events);
  }
  int alerts = 0, aos = 0, los = 0;
  for (const TPassEvent& e : events) {
    if (e.satellite != pass.satellite || (e.time != pass.pass.aos && e.time != pass.pass.los))
      continue;
    if (e.kind == TPassEvent::TKind::Alert) ++alerts;
    if (e.kind == TPassEvent::TKind::Aos) {
      ++aos;
      EXPECT_NEAR(e.azimuth, pass.pass.aosAzimuth, 1e-12);
      EXPECT_NEAR(e.elevation, 0, 1e-3);
    }
    if (e.kind == TPassEvent::TKind::Los) ++los;
  }
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(aos, 1);
  EXPECT_EQ(los, 1);
  // Events come in time order.
  for (std::size_t i = 1; i < events.size(); ++i) EXPECT_LE(events[i - 1].time, events[i].time);
  // The pass is over and gone.
  for (const TNextPass& n : live.Passes())
    EXPECT_FALSE(n.satellite == pass.satellite && n.pass.aos == pass.pass.aos);

  // A clock set back starts the list again without reporting what it skips.
  events.clear();
  live.Update(start, &events);
  EXPECT_TRUE(events.empty());
  TNextPasses fresh = world.Make();
  fresh.Update(start);
  ExpectSamePasses(live, fresh, start);
}
