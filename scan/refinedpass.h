#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "orbit/horizonmask.h"
#include "orbit/propagator.h"
#include "orbit/sitehorizon.h"

class TSite;

// A pass found between the steps: AOS and LOS where the elevation crosses
// the horizon (the site's minimum, or its mask where higher; for two sites,
// where both see the satellite), to a few milliseconds, and the highest
// elevation from the primary site (the secondary when it is the only one)
// with its time. Times are day numbers, angles radians.
struct TRefinedPass {
  double aos = NAN;  // NaN: the pass was already on as far back as was searched
  double los = NAN;  // NaN: still on as far ahead as was searched
  double tca = NAN;
  double maxElevation = 0;
  double aosAzimuth = NAN, tcaAzimuth = NAN, losAzimuth = NAN;
  // The times the pass is known between: aos and los where found, else
  // the first and last time looked at.
  double first = 0, last = 0;
};

// The sites of a refined search, each with its mask (which may be empty).
struct TRefineSites {
  const TSite* primary = nullptr;
  const TSite* secondary = nullptr;
  THorizonMask primaryMask, secondaryMask;
};

// How far back a pass on at the start, and ahead one on at the end, is
// followed to its AOS or LOS.
inline constexpr double kRefineReach = 1.0;  // days

// One satellite's passes, found step by step and refined between the
// steps. The steps are those of a scan's grid from the start time; where
// the satellite's motion bound cannot rule out a crossing of the horizon
// between two steps, the span is halved until it can, or until the halves
// are shorter than kRefineFloor. It can be advanced in pieces (the next
// passes window moves its end a step at a time). It looks at the
// propagator through StateAt only, so it may share one with nothing else
// running on another thread.
inline constexpr double kRefineFloor = 4.0 / 86400;  // days

class TPassFinder {
public:
  TPassFinder(const TPropagator& propagator, const TRefineSites& sites, double step);

  // Begins at t0. A pass on at t0 is followed back to its AOS, up to
  // kRefineReach.
  void Start(double t0);
  // Steps on to the last grid step at or before until; the passes whose
  // LOS fell in that time are added to found. False once the orbit has
  // failed (decayed, or no orbit the model can carry): the pass then on is
  // dropped and nothing more is found.
  bool Advance(double until, std::vector<TRefinedPass>& found);
  // Ends at until: a pass still on is followed up to kRefineReach further
  // for its LOS, then added to found either way.
  bool Finish(double until, std::vector<TRefinedPass>& found);

  // The time of the last step looked at.
  double Time() const { return last_.t; }
  // The pass on at Time(), if any.
  const std::optional<TRefinedPass>& Open() const { return open_; }
  // The highest elevation and its time of the open pass so far.
  double OpenTop() const { return best_.elevation; }
  double OpenTopTime() const { return best_.t; }
  bool Failed() const { return failed_; }

  // What the finder sees at t: both sites' looks combined; for the tests
  // and for the window's live values.
  struct TSample {
    double t = 0;
    bool seen = false;
    double gap = 0;        // radians; the lower of the two sites'
    double margin = 0;     // km
    double elevation = 0;  // of the primary (or only) site
    double azimuth = 0;
    bool fault = false;
  };
  TSample Sample(double t) const;

private:
  // The span [a, b] with a taken, b looked at: b is taken after any
  // crossing between them.
  void Walk(const TSample& a, const TSample& b, std::vector<TRefinedPass>& found);
  void Take(const TSample& s);
  double Crossing(TSample a, TSample b) const;
  void Rise(double t);
  void Set(double t, std::vector<TRefinedPass>& found);
  void RefineTop(TRefinedPass& pass) const;
  bool Sure(const TSample& a, const TSample& b);

  const TPropagator& propagator_;
  std::optional<TSiteHorizon> primary_, secondary_;
  double step_;
  double t0_ = 0;
  long long k_ = 0;  // grid steps since t0_
  TSample last_;
  std::optional<TRefinedPass> open_;
  TSample best_;     // the highest sample of the open pass
  bool failed_ = false;
  // The motion bound, asked once per kRefineReach.
  double boundStart_ = 0, boundEnd_ = -1;
  bool boundValid_ = false;
  TMotionBound bound_{};
};

struct TScanSites;
struct TScanSpan;

// The sites of a scan with their masks from orbwatch.ini (none when the
// settings are not loaded).
TRefineSites RefineSitesOf(const TScanSites& sites);

// One satellite's refined passes over a scan's span, on the scan's grid:
// a pass on at the start or at the stop is followed beyond it (up to
// kRefineReach) to its AOS or LOS. A satellite whose orbit fails gives the
// passes before the failure.
std::vector<TRefinedPass> RefinePasses(const TPropagator& propagator, const TRefineSites& sites,
                                       const TScanSpan& span);
