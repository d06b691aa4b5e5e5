#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "orbit/observer.h"
#include "scan/passline.h"

// The sun at each step of a scan, and whether a site is in darkness then:
// the same for every satellite's passes, so worked out once per step (a
// stretch of steps at a time, when a pass first reaches it) instead of once
// per point. Safe from several threads.
struct TStepLight {
  TSunPlace sun;
  bool siteDark = false;  // either site, as SummarizePass asks
};

class TStepLights {
public:
  // The steps start, start + resolution, ... up to stop, by repeated
  // addition as the scan takes them. Spans of more steps than are worth
  // keeping get no table.
  TStepLights(double start, double stop, double resolution, const TScanSites& sites);

  // The light at t when t is one of the steps, else null.
  const TStepLight* At(double t) const;

private:
  void Fill(std::size_t stretch) const;

  TScanSites sites_;
  double start_ = 0, resolution_ = 0;
  std::vector<double> times_;
  mutable std::vector<TStepLight> lights_;
  std::unique_ptr<std::once_flag[]> filled_;
};
