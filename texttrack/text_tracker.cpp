#include "texttrack/text_tracker.h"

#include <cmath>

#include "platform/dos/clock.h"
#include "orbit/timebase.h"
#include "radio/tracking_step.h"
#include "store/satellite.h"
#include "store/site.h"

namespace {
// Clock times are whole seconds whose day numbers may round an ulp low: a
// full second is one less a hair, so the seconds neither skip nor stall.
constexpr double kClockSecond = (1 - 1e-3) * kSecondDays;
}  // namespace

TTextTracker::TTextTracker(TSatellite& aSatellite, const TSite* aPrimary, const TSite* aSecondary, double aTime,
                           double aInterval)
    : satellite(aSatellite), primary(aPrimary), secondary(aSecondary), time(aTime), interval(aInterval),
      elements(aSatellite.elements) {}

double TTextTracker::ClockNow() { return dos::UtcNowDays(); }

void TTextTracker::SetDirection(bool forward) {
  const double turned = forward ? std::fabs(interval) : -std::fabs(interval);
  if (turned != interval && previousTime > 0 && time == previousTime + interval) time = previousTime + turned;
  interval = turned;
}

bool TTextTracker::Step(bool realTime) {
  previousTime = time;
  const bool computed = previousTime > 0;
  if (computed) {
    previousFault = fault;
    fault = satellite.ComputeState(previousTime, &elements);
  }
  time = NextTrackTime(time, interval, realTime);
  if (realTime && time < previousTime + kClockSecond) return false;
  if (!computed) return false;
  Refresh();
  return true;
}

void TTextTracker::Refresh() {
  const TSatState& state = satellite.State;
  if (fault != TOrbitFault::None) {
    // Nothing of a state that is no orbit is shown.
    sat = TSatReadout{};
    sat.time = state.Time;
    primaryView = secondaryView = TSiteReadout{};
    primaryVisible = secondaryVisible = false;
    return;
  }
  sat = ReadSatellite(state, elements);
  primaryVisible = secondaryVisible = false;
  // The sites' range rates need the true motion; the satellite's own state
  // keeps the model's velocity.
  TSatState moving = state;
  if (primary || secondary) moving.Vel = satellite.Propagator().PositionRate(state);
  if (primary) {
    primaryView = ReadSite(*primary, moving, satellite.Freq1, satellite.Freq2);
    primaryVisible = primaryView.visible;
  }
  if (secondary) {
    secondaryView = ReadSite(*secondary, moving, satellite.Freq1, satellite.Freq2);
    secondaryVisible = secondaryView.visible;
  }
}
