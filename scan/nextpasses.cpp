#include "scan/nextpasses.h"

#include <algorithm>
#include <cmath>

#include "orbit/observer.h"
#include "orbit/scanstep.h"
#include "store/site.h"

namespace {

// A running clock moves by a second per update, one on a busy machine (or
// behind a dialog that held the loop) by some more; beyond a minute it is a
// clock that was set, whose skipped events are not for now.
constexpr double kLongestRun = 60.0 / 86400;
// How often a pass is looked at for the eye: the sun and the shadow move
// slowly next to that.
constexpr double kEyeStep = 30.0 / 86400;
constexpr int kMostEyeLooks = 64;

double SortTime(const TNextPass& p) { return std::isnan(p.pass.aos) ? -INFINITY : p.pass.aos; }

}  // namespace

TNextPasses::TNextPasses(std::vector<std::unique_ptr<TPropagator>> satellites, const TRefineSites& sites,
                         double alertDays, double step)
    : satellites_(std::move(satellites)), sites_(sites), alertDays_(alertDays), step_(step) {
  if (sites.primary != nullptr) primary_ = std::make_unique<TSite>(*sites.primary);
  if (sites.secondary != nullptr) secondary_ = std::make_unique<TSite>(*sites.secondary);
  sites_.primary = primary_.get();
  sites_.secondary = secondary_.get();
  finders_.reserve(satellites_.size());
  for (const std::unique_ptr<TPropagator>& p : satellites_) finders_.emplace_back(*p, sites_, step_);
  found_.resize(satellites_.size());
}

TNextPasses::~TNextPasses() = default;
TNextPasses::TNextPasses(TNextPasses&&) noexcept = default;

void TNextPasses::Restart(double now) {
  for (std::size_t i = 0; i < finders_.size(); ++i) {
    found_[i].clear();
    finders_[i].Start(now);
  }
  started_ = true;
}

// The site in the Earth's shadow while the satellite is in sunlight, at
// any of a few times of the pass: the scan's mark for the eye.
bool TNextPasses::SeenByEye(int satellite, const TRefinedPass& pass) const {
  if (sites_.primary == nullptr && sites_.secondary == nullptr) return false;
  const double from = std::isnan(pass.aos) ? pass.first : pass.aos;
  const double to = std::isnan(pass.los) ? pass.last : pass.los;
  const double step = std::max(kEyeStep, (to - from) / kMostEyeLooks);
  const TPropagator& p = *satellites_[std::size_t(satellite)];
  for (double t = from;; t += step) {
    if (t > to) t = to;
    TSatState st;
    TSatElements block;
    if (p.StateAt(t, st, block) == TOrbitFault::None) {
      TSunPlace sun = SunPlace(t);
      if (IsSunlit(st.Pos, sun)) {
        TEarthTurn turn = EarthTurn(t);
        auto dark = [&](const TSite* site) {
          return site != nullptr && !IsSunlit(FixedToInertial(site->FixedPos, turn), sun);
        };
        if (dark(sites_.primary) || dark(sites_.secondary)) return true;
      }
    }
    if (t >= to) return false;
  }
}

void TNextPasses::Update(double now, std::vector<TPassEvent>* events) {
  const bool running = started_ && now >= now_ && now - now_ <= kLongestRun;
  const double before = now_;
  if (!running) Restart(now);
  now_ = now;
  std::vector<TRefinedPass> fresh;
  for (std::size_t i = 0; i < finders_.size(); ++i) {
    fresh.clear();
    finders_[i].Advance(now + kNextPassesSpan, fresh);
    for (const TRefinedPass& r : fresh) {
      TNextPass n;
      n.satellite = static_cast<int>(i);
      n.pass = r;
      n.seenByEye = SeenByEye(n.satellite, r);
      found_[i].push_back(n);
    }
  }
  if (running && events != nullptr) {
    // What the clock went past, each once: (before, now].
    auto past = [&](double t) { return t > before && t <= now; };
    for (std::size_t i = 0; i < finders_.size(); ++i) {
      auto add = [&](TPassEvent::TKind kind, double t, double azimuth) {
        TPassEvent e;
        e.kind = kind;
        e.satellite = static_cast<int>(i);
        e.time = t;
        e.azimuth = azimuth;
        e.elevation = kind == TPassEvent::TKind::Alert ? 0 : finders_[i].Sample(t).elevation;
        events->push_back(e);
      };
      for (const TNextPass& n : found_[i]) {
        if (alertDays_ > 0 && past(n.pass.aos - alertDays_)) add(TPassEvent::TKind::Alert, n.pass.aos, n.pass.aosAzimuth);
        if (past(n.pass.aos)) add(TPassEvent::TKind::Aos, n.pass.aos, n.pass.aosAzimuth);
        if (past(n.pass.los)) add(TPassEvent::TKind::Los, n.pass.los, n.pass.losAzimuth);
      }
      // A pass whose AOS the clock passed before its LOS was found.
      const std::optional<TRefinedPass>& open = finders_[i].Open();
      if (open && past(open->aos)) add(TPassEvent::TKind::Aos, open->aos, open->aosAzimuth);
      if (open && alertDays_ > 0 && past(open->aos - alertDays_))
        add(TPassEvent::TKind::Alert, open->aos, open->aosAzimuth);
    }
    std::stable_sort(events->begin(), events->end(),
                     [](const TPassEvent& a, const TPassEvent& b) { return a.time < b.time; });
  }
  // Over: gone from the list.
  for (std::vector<TNextPass>& list : found_)
    list.erase(std::remove_if(list.begin(), list.end(), [now](const TNextPass& n) { return n.pass.los < now; }),
               list.end());
  Collect();
}

void TNextPasses::Collect() {
  passes_.clear();
  for (std::size_t i = 0; i < found_.size(); ++i) {
    for (const TNextPass& n : found_[i]) passes_.push_back(n);
    // A pass on now whose LOS lies beyond the day (a high orbit): shown
    // with what is known of it so far.
    const std::optional<TRefinedPass>& open = finders_[i].Open();
    if (open && !(open->aos > now_)) {
      TNextPass n;
      n.satellite = static_cast<int>(i);
      n.pass = *open;
      n.pass.last = finders_[i].Time();
      n.pass.maxElevation = finders_[i].OpenTop();
      n.pass.tca = finders_[i].OpenTopTime();
      n.seenByEye = false;
      passes_.push_back(n);
    }
  }
  std::stable_sort(passes_.begin(), passes_.end(),
                   [](const TNextPass& a, const TNextPass& b) { return SortTime(a) < SortTime(b); });
}
