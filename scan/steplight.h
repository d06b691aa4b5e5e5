#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "orbit/observer.h"
#include "orbit/scanstep.h"
#include "scan/passline.h"

// The steps of a scan as it takes them (start, then each time the one
// before plus the resolution, up to the stop), each with its sidereal turn:
// the same for every satellite, so worked out once. Empty for a span of
// more steps than are worth keeping.
struct TScanSteps {
  double start = 0, resolution = 0;
  std::vector<double> times;
  std::vector<TEarthTurn> turns;
};
TScanSteps ScanSteps(double start, double stop, double resolution);
// The same steps with their turns not yet worked out (turns holds a place
// for each), so that several threads can share that work: TurnSteps works
// out those of steps [from, to).
TScanSteps ScanStepTimes(double start, double stop, double resolution);
void TurnSteps(TScanSteps& steps, std::size_t from, std::size_t to);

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
  // For the steps, which outlive it. Spans of more steps than are worth
  // keeping get no table.
  TStepLights(const TScanSteps& steps, const TScanSites& sites);

  // The light at t when t is one of the steps, else null.
  const TStepLight* At(double t) const;
  // Works out the lights of the stretches that hold steps [from, to) now,
  // instead of when a pass first reaches them: threads that reached one
  // stretch at once each waited for the one filling it, which cost more
  // than the stretch. The steps' turns must be there.
  void FillSteps(std::size_t from, std::size_t to) const;

private:
  void Fill(std::size_t stretch) const;

  const TScanSteps& steps_;
  TScanSites sites_;
  std::size_t count_ = 0;  // steps with a light, 0 for none
  // A block of lights per stretch, made when the stretch is filled: made
  // all at once, the table was a third of a millisecond of every scan on
  // the thread that starts it, before any satellite could begin.
  mutable std::unique_ptr<std::unique_ptr<TStepLight[]>[]> stretches_;
  std::unique_ptr<std::once_flag[]> filled_;
};
