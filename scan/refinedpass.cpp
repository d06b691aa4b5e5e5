#include "scan/refinedpass.h"

#include <algorithm>
#include <cmath>

#include "scan/passline.h"
#include "scan/scancore.h"
#include "store/extsettings.h"
#include "store/horizonmasks.h"
#include "store/site.h"

namespace {

// Crossings are found to a millisecond, the top of a pass to a hundredth
// of a second: far inside the tenth of a second and the hundredth of a
// degree the values are shown to.
constexpr double kCrossingTolerance = 0.001 / 86400;  // days
constexpr double kTopTolerance = 0.01 / 86400;        // days

}  // namespace

TPassFinder::TPassFinder(const TPropagator& propagator, const TRefineSites& sites, double step)
    : propagator_(propagator), step_(step) {
  if (sites.primary != nullptr)
    primary_.emplace(sites.primary->FixedPos, sites.primary->MinElevation, sites.primaryMask);
  if (sites.secondary != nullptr)
    secondary_.emplace(sites.secondary->FixedPos, sites.secondary->MinElevation, sites.secondaryMask);
}

TPassFinder::TSample TPassFinder::Sample(double t) const {
  TSample s;
  s.t = t;
  TSatState state;
  TSatElements block;
  if (propagator_.StateAt(t, state, block) != TOrbitFault::None) {
    s.fault = true;
    return s;
  }
  // A missing site sees everything.
  THorizonLook looks[2];
  int n = 0;
  if (primary_) looks[n++] = primary_->Look(state.FixedPos);
  if (secondary_) looks[n++] = secondary_->Look(state.FixedPos);
  if (n == 0) {
    s.seen = true;
    s.gap = INFINITY;
    s.margin = INFINITY;
    return s;
  }
  s.elevation = looks[0].elevation;
  s.azimuth = looks[0].azimuth;
  s.gap = looks[0].gap;
  for (int i = 1; i < n; ++i) s.gap = std::min(s.gap, looks[i].gap);
  s.seen = s.gap >= 0;
  // Seen: it stays seen while it stays inside every site's sight. Unseen:
  // it stays unseen while it stays out of the sight of one that does not
  // see it.
  s.margin = s.seen ? INFINITY : 0;
  for (int i = 0; i < n; ++i) {
    if (s.seen) {
      s.margin = std::min(s.margin, looks[i].margin);
    } else if (looks[i].gap < 0) {
      s.margin = std::max(s.margin, looks[i].margin);
    }
  }
  return s;
}

void TPassFinder::Start(double t0) {
  t0_ = t0;
  k_ = 0;
  open_.reset();
  failed_ = false;
  TSample s = Sample(t0);
  if (s.fault) {
    failed_ = true;
    last_ = s;
    return;
  }
  last_ = s;
  if (!s.seen) return;
  // On at the start: back along the grid to a step that does not see it,
  // from where the walk finds the AOS as it would have.
  for (long long j = 1; j * step_ <= kRefineReach; ++j) {
    TSample back = Sample(t0 - static_cast<double>(j) * step_);
    if (back.fault) break;
    if (!back.seen) {
      t0_ = back.t;
      last_ = back;
      return;
    }
  }
  TRefinedPass pass;
  pass.first = t0;
  open_ = pass;
  best_ = s;
}

bool TPassFinder::Advance(double until, std::vector<TRefinedPass>& found) {
  while (!failed_) {
    double t = t0_ + static_cast<double>(k_ + 1) * step_;
    if (!(t <= until)) break;
    TSample s = Sample(t);
    ++k_;
    Walk(last_, s, found);
  }
  return !failed_;
}

bool TPassFinder::Finish(double until, std::vector<TRefinedPass>& found) {
  const std::size_t before = found.size();
  if (!Advance(until, found)) return false;
  // The pass on at the end, followed to its LOS; a pass that begins after
  // the end is none of the span's.
  while (!failed_ && open_ && !(open_->aos > until)) {
    double t = t0_ + static_cast<double>(k_ + 1) * step_;
    if (!(t <= until + kRefineReach)) break;
    TSample s = Sample(t);
    ++k_;
    Walk(last_, s, found);
  }
  if (failed_) return false;
  found.erase(std::remove_if(found.begin() + static_cast<std::ptrdiff_t>(before), found.end(),
                             [until](const TRefinedPass& p) { return p.aos > until; }),
              found.end());
  if (open_ && !(open_->aos > until)) {
    TRefinedPass pass = *open_;
    pass.last = last_.t;
    RefineTop(pass);
    found.push_back(pass);
  }
  open_.reset();
  return true;
}

bool TPassFinder::Sure(const TSample& a, const TSample& b) {
  if (!(b.t <= boundEnd_ && a.t >= boundStart_)) {
    boundStart_ = a.t;
    boundEnd_ = std::max(b.t, a.t + kRefineReach);
    boundValid_ = propagator_.BoundMotion(boundStart_, boundEnd_, bound_);
  }
  // Without a bound the grid is all there is to go by, as in the scan.
  if (!boundValid_) return true;
  // Two slacks for the path at each end.
  double reach = (a.margin - 2 * bound_.slack) + (b.margin - 2 * bound_.slack);
  return reach >= bound_.speed * (b.t - a.t);
}

void TPassFinder::Walk(const TSample& a, const TSample& b, std::vector<TRefinedPass>& found) {
  if (b.fault) {
    failed_ = true;
    open_.reset();
    return;
  }
  if (b.t - a.t > kRefineFloor && !(a.seen == b.seen && Sure(a, b))) {
    TSample m = Sample(0.5 * (a.t + b.t));
    if (m.fault) {
      failed_ = true;
      open_.reset();
      return;
    }
    Walk(a, m, found);
    if (failed_) return;
    Walk(m, b, found);
    return;
  }
  if (a.seen != b.seen) {
    double r = Crossing(a, b);
    if (failed_) return;
    if (b.seen) {
      Rise(r);
    } else {
      Set(r, found);
    }
  }
  Take(b);
}

void TPassFinder::Take(const TSample& s) {
  if (open_ && s.seen && s.elevation > best_.elevation) best_ = s;
  last_ = s;
}

double TPassFinder::Crossing(TSample a, TSample b) const {
  while (b.t - a.t > kCrossingTolerance) {
    TSample m = Sample(0.5 * (a.t + b.t));
    // A fault inside a span whose ends did not fault: no crossing to find
    // there, the nearer end will do.
    if (m.fault) break;
    if (m.seen == a.seen) {
      a = m;
    } else {
      b = m;
    }
  }
  return 0.5 * (a.t + b.t);
}

void TPassFinder::Rise(double t) {
  TRefinedPass pass;
  pass.aos = pass.first = t;
  TSample s = Sample(t);
  pass.aosAzimuth = s.azimuth;
  open_ = pass;
  best_ = s;
  best_.elevation = -INFINITY;
}

void TPassFinder::Set(double t, std::vector<TRefinedPass>& found) {
  if (!open_) return;
  TRefinedPass pass = *open_;
  pass.los = pass.last = t;
  pass.losAzimuth = Sample(t).azimuth;
  RefineTop(pass);
  found.push_back(pass);
  open_.reset();
}

// The highest sample's neighbourhood, by golden section: the elevation
// has one top within a step of the highest step of a pass. The ends of the
// pass bound it, where the other site's horizon cuts the top off.
void TPassFinder::RefineTop(TRefinedPass& pass) const {
  TSample top = best_;
  if (!(top.elevation > -INFINITY)) top = Sample(pass.first);
  double lo = std::max(pass.first, top.t - step_), hi = std::min(pass.last, top.t + step_);
  auto consider = [&top](const TSample& s) {
    if (!s.fault && s.elevation > top.elevation) top = s;
  };
  if (hi > lo) {
    constexpr double kInvPhi = 0.6180339887498949;
    double x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    TSample s1 = Sample(x1), s2 = Sample(x2);
    while (hi - lo > kTopTolerance) {
      if (s1.elevation >= s2.elevation) {
        hi = x2;
        x2 = x1;
        s2 = s1;
        x1 = hi - kInvPhi * (hi - lo);
        s1 = Sample(x1);
      } else {
        lo = x1;
        x1 = x2;
        s1 = s2;
        x2 = lo + kInvPhi * (hi - lo);
        s2 = Sample(x2);
      }
    }
    consider(s1);
    consider(s2);
    consider(Sample(lo));
    consider(Sample(hi));
  }
  pass.tca = top.t;
  pass.maxElevation = top.elevation;
  pass.tcaAzimuth = top.azimuth;
}

TRefineSites RefineSitesOf(const TScanSites& sites) {
  TRefineSites r;
  r.primary = sites.primary;
  r.secondary = sites.secondary;
  if (ExtSettings) {
    if (sites.primary) r.primaryMask = SiteMask(*ExtSettings, sites.primary->Name.Str());
    if (sites.secondary) r.secondaryMask = SiteMask(*ExtSettings, sites.secondary->Name.Str());
  }
  return r;
}

std::vector<TRefinedPass> RefinePasses(const TPropagator& propagator, const TRefineSites& sites,
                                       const TScanSpan& span) {
  std::vector<TRefinedPass> found;
  TPassFinder finder(propagator, sites, span.resolution);
  finder.Start(span.start);
  if (!finder.Failed()) finder.Finish(span.stop, found);
  return found;
}
