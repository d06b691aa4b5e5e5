/*
 * Turns a satellite's nominal frequencies and its range rate into what the radio is set to. Tune
 * scales to Hz, adds the offsets, applies the Doppler factors and keeps offsets and factors in the
 * result. TuneToPoint and PointOfDial rely on those kept values to go from a transponder point to
 * radio frequencies and back.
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

// At 100 MHz, receding at 3 km/s lowers the received signal by about 1 kHz; a negative rate raises
// it.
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

// Shifting a frequency of 1 gives the bare ratio; 1 means no shift.
double DownlinkFactor(double rangeRate, bool shifted) { return shifted ? DownlinkHz(1, rangeRate) : 1; }
double UplinkFactor(double rangeRate, bool shifted) { return shifted ? UplinkHz(1, rangeRate) : 1; }

TTuning Tune(const TTuningPlan& plan, double freq1, double freq2, bool inPass, double rangeRate, TDopplerLinks links,
             double downOffset, double upOffset) {
  TTuning t;
  const double scale = HzPerUnit(plan.unit);
  // Outside a pass both factors become 1, while the offsets still apply.
  const double rate = inPass ? rangeRate : 0;
  t.downFactor = DownlinkFactor(rate, links != TDopplerLinks::Uplink);
  t.upFactor = UplinkFactor(rate, links != TDopplerLinks::Downlink);
  t.downOffset = downOffset;
  t.upOffset = upOffset;
  const double down = Pick(plan.downlink, freq1, freq2) * scale;
  const double up = Pick(plan.uplink, freq1, freq2) * scale;
  // NaN already fails the first test; isfinite stops infinity.
  if (down > 0 && std::isfinite(down)) {
    t.downlink = true;
    t.downlinkHz = (down + downOffset) * t.downFactor;
  }
  if (up > 0 && std::isfinite(up)) {
    t.uplink = true;
    t.uplinkHz = (up + upOffset) * t.upFactor;
  }
  return t;
}

void TuneToPoint(TTuning& t, double point) {
  t.point = point;
  t.downlink = true;
  t.downlinkHz = (point + t.downOffset) * t.downFactor;
  t.uplink = t.link.upLow > 0;
  t.uplinkHz = t.uplink ? (UplinkFor(t.link, point) + t.upOffset) * t.upFactor : 0;
}

double PointOfDial(const TTuning& t, double dialHz) {
  // Undoes TuneToPoint in reverse order: divide by the factor first, then take off the offset.
  return PointWithin(t.link, dialHz / t.downFactor - t.downOffset);
}

bool WorthSending(bool sent, double last, double now, double step) {
  return !sent || std::fabs(now - last) >= step;
}
