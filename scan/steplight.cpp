#include "scan/steplight.h"

#include <cmath>

#include "orbit/scanstep.h"
#include "store/site.h"

namespace {
constexpr std::size_t kStretch = 64;
// 48 bytes a step: half a year at one minute.
constexpr double kMostSteps = 1 << 18;
}  // namespace

TStepLights::TStepLights(double start, double stop, double resolution, const TScanSites& sites)
    : sites_(sites), start_(start), resolution_(resolution) {
  if (!(resolution > 0) || !((stop - start) / resolution < kMostSteps)) return;
  for (double t = start; t <= stop; t += resolution) times_.push_back(t);
  lights_.resize(times_.size());
  filled_ = std::make_unique<std::once_flag[]>((times_.size() + kStretch - 1) / kStretch);
}

void TStepLights::Fill(std::size_t stretch) const {
  std::size_t end = std::min(times_.size(), (stretch + 1) * kStretch);
  for (std::size_t k = stretch * kStretch; k < end; ++k) {
    double t = times_[k];
    TStepLight& light = lights_[k];
    light.sun = SunPlace(t);
    if (sites_.primary == nullptr && sites_.secondary == nullptr) continue;
    TEarthTurn turn = EarthTurn(t);
    auto dark = [&](const TSite* site) {
      return site != nullptr && !IsSunlit(FixedToInertial(site->FixedPos, turn), light.sun);
    };
    light.siteDark = dark(sites_.primary) || dark(sites_.secondary);
  }
}

const TStepLight* TStepLights::At(double t) const {
  if (times_.empty()) return nullptr;
  double at = std::nearbyint((t - start_) / resolution_);
  if (!(at >= 0 && at < static_cast<double>(times_.size()))) return nullptr;
  auto k = static_cast<std::size_t>(at);
  // The same addition gave both, unless t is no step at all.
  if (times_[k] != t) return nullptr;
  std::call_once(filled_[k / kStretch], [this, k] { Fill(k / kStretch); });
  return &lights_[k];
}
