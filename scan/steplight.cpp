/*
 * Tabulates what a scan's steps share across satellites: times, earth turns, the sun's place and
 * site darkness. ScanSteps builds the times and turns up front; TStepLights refers to them, so
 * they must stay unchanged, and works out the light when At first touches a stretch. With no table
 * At returns null, as it does for a time that is no step.
 */
#include "scan/steplight.h"

#include <cmath>

#include "orbit/scanstep.h"
#include "store/site.h"

namespace {
constexpr std::size_t kStretch = 64;
// 24 bytes a step: two years at one minute.
constexpr std::size_t kMostSteps = std::size_t{1} << 20;
// 40 bytes more for the light: half a year at one minute.
constexpr std::size_t kMostLitSteps = std::size_t{1} << 18;
}  // namespace

TScanSteps ScanSteps(double start, double stop, double resolution) {
  TScanSteps steps;
  steps.start = start;
  steps.resolution = resolution;
  double count = (stop - start) / resolution;
  // The negated tests also turn away NaN, as from 0 / 0 when start equals stop and the resolution
  // is 0.
  if (!(resolution > 0) || !(count < static_cast<double>(kMostSteps))) return steps;
  double t = start;
  // The body runs before the test, so a stop before the start still gives one step.
  do {
    steps.times.push_back(t);
    steps.turns.push_back(EarthTurn(t));
    t += resolution;
  } while (t <= stop && steps.times.size() < kMostSteps);
  return steps;
}

TStepLights::TStepLights(const TScanSteps& steps, const TScanSites& sites) : steps_(steps), sites_(sites) {
  if (steps.times.empty() || steps.times.size() > kMostLitSteps) return;
  lights_.resize(steps.times.size());
  // Rounds up: 65 steps give 128 / 64 = 2 flags, the second for a stretch of one step.
  filled_ = std::make_unique<std::once_flag[]>((lights_.size() + kStretch - 1) / kStretch);
}

void TStepLights::Fill(std::size_t stretch) const {
  std::size_t end = std::min(lights_.size(), (stretch + 1) * kStretch);
  for (std::size_t k = stretch * kStretch; k < end; ++k) {
    double t = steps_.times[k];
    TStepLight& light = lights_[k];
    light.sun = SunPlace(t);
    if (sites_.primary == nullptr && sites_.secondary == nullptr) continue;
    const TEarthTurn& turn = steps_.turns[k];
    auto dark = [&](const TSite* site) {
      return site != nullptr && !IsSunlit(FixedToInertial(site->FixedPos, turn), light.sun);
    };
    light.siteDark = dark(sites_.primary) || dark(sites_.secondary);
  }
}

const TStepLight* TStepLights::At(double t) const {
  if (lights_.empty()) return nullptr;
  // Rounding finds the nearest index despite drift from repeated addition; the exact comparison
  // below then decides.
  double at = std::nearbyint((t - steps_.start) / steps_.resolution);
  if (!(at >= 0 && at < static_cast<double>(lights_.size()))) return nullptr;
  auto k = static_cast<std::size_t>(at);
  // The same addition gave both, unless t is no step at all.
  if (steps_.times[k] != t) return nullptr;
  std::call_once(filled_[k / kStretch], [this, k] { Fill(k / kStretch); });
  return &lights_[k];
}
