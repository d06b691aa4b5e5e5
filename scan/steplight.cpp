/*
 * Lays out the step times of a scan and works out the earth's turn, the sun's place and the sites'
 * darkness for them. Times come first, then turns, then lights: TStepLights keeps a reference to
 * the steps and reads both when a stretch of 64 is filled. At and FillSteps both reach Fill
 * through the stretch's once flag, so threads can share one table.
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

TScanSteps ScanStepTimes(double start, double stop, double resolution) {
  TScanSteps steps;
  steps.start = start;
  steps.resolution = resolution;
  double count = (stop - start) / resolution;
  // Both tests are negated so that NaN fails them too. The result then has no times, and
  // TStepLights makes no table for it.
  if (!(resolution > 0) || !(count < static_cast<double>(kMostSteps))) return steps;
  // A stop before the start still has its one step.
  steps.times.reserve(count > 0 ? static_cast<std::size_t>(count) + 2 : 1);
  double t = start;
  // Each time is the one before plus the resolution, not start + k * resolution: the two can
  // differ in the last bits, and At compares times exactly.
  do {
    steps.times.push_back(t);
    t += resolution;
  } while (t <= stop && steps.times.size() < kMostSteps);
  steps.turns.resize(steps.times.size());
  return steps;
}

void TurnSteps(TScanSteps& steps, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) steps.turns[k] = EarthTurn(steps.times[k]);
}

TScanSteps ScanSteps(double start, double stop, double resolution) {
  TScanSteps steps = ScanStepTimes(start, stop, resolution);
  TurnSteps(steps, 0, steps.times.size());
  return steps;
}

TStepLights::TStepLights(const TScanSteps& steps, const TScanSites& sites) : steps_(steps), sites_(sites) {
  if (steps.times.empty() || steps.times.size() > kMostLitSteps) return;
  count_ = steps.times.size();
  // Rounded up: 65 steps take two stretches, the second holding one light.
  std::size_t stretches = (count_ + kStretch - 1) / kStretch;
  stretches_ = std::make_unique<std::unique_ptr<TStepLight[]>[]>(stretches);
  filled_ = std::make_unique<std::once_flag[]>(stretches);
}

void TStepLights::Fill(std::size_t stretch) const {
  std::size_t first = stretch * kStretch;
  std::size_t end = std::min(count_, first + kStretch);
  stretches_[stretch] = std::make_unique<TStepLight[]>(end - first);
  for (std::size_t k = first; k < end; ++k) {
    double t = steps_.times[k];
    TStepLight& light = stretches_[stretch][k - first];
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
  if (count_ == 0) return nullptr;
  // Adding step by step drifts a little from the exact multiple, so the quotient is rounded to the
  // nearest index, not cut off.
  double at = std::nearbyint((t - steps_.start) / steps_.resolution);
  if (!(at >= 0 && at < static_cast<double>(count_))) return nullptr;
  auto k = static_cast<std::size_t>(at);
  // The same addition gave both, unless t is no step at all.
  if (steps_.times[k] != t) return nullptr;
  std::call_once(filled_[k / kStretch], [this, k] { Fill(k / kStretch); });
  return &stretches_[k / kStretch][k % kStretch];
}

void TStepLights::FillSteps(std::size_t from, std::size_t to) const {
  to = std::min(to, count_);
  // Whole stretches are filled: steps 70 to 130 touch stretches 1 and 2, which hold steps 64 to
  // 191 when the scan has that many.
  for (std::size_t stretch = from / kStretch; stretch * kStretch < to; ++stretch)
    std::call_once(filled_[stretch], [this, stretch] { Fill(stretch); });
}
