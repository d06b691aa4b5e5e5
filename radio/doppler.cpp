/*
 * Turns a satellite's two stored frequencies into Hz values for the radio's channels and decides
 * when a change is big enough to send. Tune picks a source for each channel, scales it to Hz and
 * shifts it by the range rate.
 */
#include "radio/doppler.h"

#include <cmath>

#include "orbit/observer.h"

double HzPerUnit(TFreqUnit unit) {
  switch (unit) {
    case TFreqUnit::Hz: return 1;
    case TFreqUnit::kHz: return 1e3;
    case TFreqUnit::MHz: break;
  }
  return 1e6;
}

// Approaching at 6 km/s (rangeRate -6), 145.8 MHz is received about 2918 Hz higher; UplinkHz goes
// the same distance lower.
double DownlinkHz(double f, double rangeRate) { return f * (1 - rangeRate / kSpeedOfLight); }

double UplinkHz(double f, double rangeRate) { return f * (1 + rangeRate / kSpeedOfLight); }

namespace {
double Pick(TFreqSource s, double f1, double f2) {
  switch (s) {
    case TFreqSource::Freq1: return f1;
    case TFreqSource::Freq2: return f2;
    case TFreqSource::None: break;
  }
  return 0;
}
}  // namespace

TTuning Tune(const TTuningPlan& plan, double freq1, double freq2, bool inPass, double rangeRate) {
  TTuning t;
  const double scale = HzPerUnit(plan.unit);
  const double rate = inPass ? rangeRate : 0;
  const double down = Pick(plan.downlink, freq1, freq2) * scale;
  const double up = Pick(plan.uplink, freq1, freq2) * scale;
  if (down > 0 && std::isfinite(down)) {
    t.downlink = true;
    t.downlinkHz = DownlinkHz(down, rate);
  }
  if (up > 0 && std::isfinite(up)) {
    t.uplink = true;
    t.uplinkHz = UplinkHz(up, rate);
  }
  return t;
}

// The difference is taken from the last value sent, so slow drift adds up: with a step of 10 and
// 1000 sent, 1006 waits and 1012 goes.
bool WorthSending(bool sent, double last, double now, double step) {
  return !sent || std::fabs(now - last) >= step;
}
