// The scan's table of its steps, and of the sun at each, against the time
// the scan reaches by its additions and the sun worked out at the point.
#include <algorithm>
#include <thread>

#include "scan/steplight.h"
#include "scanfixture.h"

namespace scantest {
namespace {

TEST(StepLights, EachStepHasTheSunAndDarknessOfItsTime) {
  TSite vienna = SiteAt("VIENNA", 48.2, 16.4, 0), perth = SiteAt("PERTH", -31.9, 115.9, 0);
  const TScanSites pairs[] = {{&vienna, &perth}, {&vienna, nullptr}, {nullptr, nullptr}};
  const double res = 7.0 / 1440;
  for (const TScanSites& sites : pairs) {
    const TScanSteps steps = ScanSteps(kEpoch, kEpoch + 3, res);
    TStepLights lights(steps, sites);
    // Threads reaching the same stretches at once see one table.
    std::vector<const TStepLight*> seen[3];
    std::vector<std::thread> threads;
    for (auto& got : seen)
      threads.emplace_back([&] {
        for (double t = kEpoch; t <= kEpoch + 3; t += res) got.push_back(lights.At(t));
      });
    for (std::thread& th : threads) th.join();
    int dark = 0, k = 0;
    for (double t = kEpoch; t <= kEpoch + 3; t += res, ++k) {
      const TStepLight* light = seen[0][static_cast<std::size_t>(k)];
      ASSERT_NE(nullptr, light);
      EXPECT_EQ(light, seen[1][static_cast<std::size_t>(k)]);
      EXPECT_EQ(light, seen[2][static_cast<std::size_t>(k)]);
      ASSERT_TRUE(SameBits(t, steps.times[static_cast<std::size_t>(k)]));
      TEarthTurn turn = EarthTurn(t);
      ASSERT_TRUE(SameBits(turn.sinTheta, steps.turns[static_cast<std::size_t>(k)].sinTheta) &&
                  SameBits(turn.cosTheta, steps.turns[static_cast<std::size_t>(k)].cosTheta));
      TSunPlace sun = SunPlace(t);
      ASSERT_TRUE(SameBits(sun.pos, light->sun.pos) && SameBits(sun.distance, light->sun.distance));
      bool want = false;
      for (const TSite* site : {sites.primary, sites.secondary})
        if (site != nullptr && !IsSunlit(FixedToInertial(site->FixedPos, t), t)) want = true;
      ASSERT_EQ(want, light->siteDark) << "step " << k;
      dark += want;
    }
    EXPECT_EQ(steps.times.size(), static_cast<std::size_t>(k));
    if (sites.primary != nullptr) {
      EXPECT_GT(dark, 0);
      EXPECT_LT(dark, k);
    }
    // No step: between two, before the first, after the last.
    EXPECT_EQ(nullptr, lights.At(kEpoch + res / 2));
    EXPECT_EQ(nullptr, lights.At(std::nextafter(kEpoch + res, 0.0)));
    EXPECT_EQ(nullptr, lights.At(kEpoch - res));
    EXPECT_EQ(nullptr, lights.At(kEpoch + 3 + res));
  }
  // The turns worked out in pieces, by several threads at once, are the
  // table's to the bit.
  const TScanSteps whole = ScanSteps(kEpoch, kEpoch + 3, res);
  TScanSteps shared = ScanStepTimes(kEpoch, kEpoch + 3, res);
  ASSERT_EQ(whole.times.size(), shared.times.size());
  ASSERT_EQ(whole.times.size(), shared.turns.size());
  const std::size_t n = shared.times.size();
  std::vector<std::thread> pieces;
  for (std::size_t from = 0; from < n; from += 97)
    pieces.emplace_back([&shared, from, n] { TurnSteps(shared, from, std::min(n, from + 97)); });
  for (std::thread& th : pieces) th.join();
  for (std::size_t k = 0; k < n; ++k) {
    ASSERT_TRUE(SameBits(whole.times[k], shared.times[k])) << "step " << k;
    ASSERT_TRUE(SameBits(whole.turns[k].sinTheta, shared.turns[k].sinTheta) &&
                SameBits(whole.turns[k].cosTheta, shared.turns[k].cosTheta))
        << "step " << k;
  }
  // A span too long to keep has no table.
  const TScanSteps many = ScanSteps(kEpoch, kEpoch + 3650, 1.0 / 86400);
  EXPECT_TRUE(many.times.empty());
  EXPECT_EQ(nullptr, TStepLights(many, {}).At(kEpoch));
}

}  // namespace
}  // namespace scantest
