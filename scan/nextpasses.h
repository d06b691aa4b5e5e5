#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orbit/propagator.h"
#include "scan/refinedpass.h"

// The upcoming passes of a set of satellites over the primary site, or both
// sites mutually, from now to a day ahead, kept up to date as the clock
// moves: each satellite's finder steps on by the steps the day's end has
// moved, so a second costs next to nothing and the day is never scanned
// again. What the next passes window shows and the alerts go by.

inline constexpr double kNextPassesSpan = 1.0;           // days ahead
inline constexpr double kNextPassesStep = 60.0 / 86400;  // the finders' grid

struct TNextPass {
  int satellite = 0;  // index into the set
  TRefinedPass pass;  // los NaN while on beyond the day
  bool seenByEye = false;
};

// Something that happened between the last update and this one.
struct TPassEvent {
  enum class TKind { Alert, Aos, Los } kind = TKind::Aos;
  int satellite = 0;
  double time = 0;       // day number of the AOS or LOS
  double azimuth = 0;    // radians, at that time
  double elevation = 0;  // radians
};

class TSite;

class TNextPasses {
public:
  // alertDays: how long before an AOS the alert comes (0: none).
  TNextPasses(std::vector<std::unique_ptr<TPropagator>> satellites, const TRefineSites& sites,
              double alertDays = 0, double step = kNextPassesStep);
  ~TNextPasses();
  TNextPasses(TNextPasses&&) noexcept;

  // Brings the list to now. The events of the time since the last update
  // are added to events, when that time is a few seconds of a running
  // clock; a clock set back or far ahead starts the list again without them.
  void Update(double now, std::vector<TPassEvent>* events = nullptr);

  // The passes not yet over at the last update, by AOS (a pass on since
  // before anything was searched first).
  const std::vector<TNextPass>& Passes() const { return passes_; }
  const TPropagator& Satellite(int index) const { return *satellites_[std::size_t(index)]; }
  int Count() const { return static_cast<int>(satellites_.size()); }
  const TRefineSites& Sites() const { return sites_; }
  double Now() const { return now_; }

private:
  void Restart(double now);
  void Collect();
  bool SeenByEye(int satellite, const TRefinedPass& pass) const;

  std::vector<std::unique_ptr<TPropagator>> satellites_;
  // Copies of the sites: the lists may change while the passes are kept.
  std::unique_ptr<TSite> primary_, secondary_;
  TRefineSites sites_;
  double alertDays_, step_;
  std::vector<TPassFinder> finders_;
  // The passes found and not over, per satellite, in time order.
  std::vector<std::vector<TNextPass>> found_;
  std::vector<TNextPass> passes_;
  double now_ = 0;
  bool started_ = false;
};
