#pragma once
// A low satellite passing through the zenith of a site, and the residual
// Doppler of the radio that tracks it: how far the frequency the dummy
// radio holds is from the exact Doppler-shifted one at every instant
// between two updates. The exact Doppler comes from the range's own
// derivative in the turning Earth's frame, not from the program's range
// rate.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "orbit/observer.h"
#include "radio/hamlib_link.h"
#include "radio/radio_control.h"
#include "tests/radio/pass_fixture.h"

namespace radiotest {

inline TSatElements ZenithElements() {
  TSatElements e = PassElements();  // a station's orbit: 51.6 degrees, 15.5 revolutions a day
  e.Name = "ZENITHSAT";
  return e;
}

struct TZenithScene {
  TSatellite sat{ZenithElements(), 435.0, 0, false};
  std::shared_ptr<const TPropagator> propagator{sat.MakePropagator()};
  TSite site;
  TPassForecast pass;
  double tca = 0;

  // The site stands under the satellite at tca.
  TZenithScene() {
    tca = sat.elements.Epoch + 0.05;
    TSatState s;
    TSatElements block;
    propagator->StateAt(tca, s, block);
    const TVector g = FixedToGeodetic(s.FixedPos);
    site = TSite("ZENITH", TVector{g.x, g.y, 0}, 0, false);
    pass = *FindPass(Look(), tca - 15 * kMinute, 15 * kMinute);
  }

  TLookAt Look() const { return SatelliteLook(propagator, site.FixedPos, site.MinElevation); }

  double Range(double t) const {
    TSatState s;
    TSatElements block;
    propagator->StateAt(t, s, block);
    const TVector d = VecSub(s.FixedPos, site.FixedPos);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }
  // km/s, the range's derivative over ±10 ms.
  double TrueRangeRate(double t) const {
    const double h = 0.01 * kSecond;
    return (Range(t + h) - Range(t - h)) / (2 * 0.01);
  }
  double MaxElevation() const { return Look()(tca).elevation; }
};

struct TResidual {
  double worst = 0;        // Hz, at any instant between updates
  double worstMiddle = 0;  // Hz, at the middle of each interval
  double worstRate = 0;    // Hz/s, the fastest change of the exact Doppler
  int updates = 0;
};

// The frequency the radio holds from the update at t until the next.
using THeldAt = std::function<double(double t)>;

// Steps from `from` to `to` (day numbers, within the pass) at `interval`
// seconds and compares what is held with the exact Doppler at 20 instants
// of each interval.
inline TResidual SimulateResidual(const TZenithScene& z, double from, double to, double interval, double downlinkHz,
                                  const THeldAt& heldAt) {
  constexpr int kInstants = 20;
  TResidual r;
  double lastExact = 0;
  const TLookAt look = z.Look();
  // The forecast's set is to its sampling: the pass ends where the
  // satellite is no longer up.
  for (double t = from; t < to && look(t).visible; t += interval * kSecond) {
    const double held = heldAt(t);
    if (!std::isfinite(held)) return {};
    ++r.updates;
    for (int j = 0; j < kInstants; ++j) {
      const double s = t + interval * kSecond * j / kInstants;
      const double exact = downlinkHz * (1 - z.TrueRangeRate(s) / kSpeedOfLight);
      const double error = std::fabs(held - exact);
      r.worst = std::max(r.worst, error);
      if (j == kInstants / 2) r.worstMiddle = std::max(r.worstMiddle, error);
      if (j > 0 || r.updates > 1)
        r.worstRate = std::max(r.worstRate, std::fabs(exact - lastExact) / (interval / kInstants));
      lastExact = exact;
    }
  }
  return r;
}

// What the program tunes, computed in place: the held frequency of a radio
// that takes every command.
inline THeldAt ProgramTuning(const TZenithScene& z, double interval, double downlinkHz) {
  TRadioSettings s;
  s.interval = interval;
  return [s, look = z.Look(), downlinkHz](double t) {
    return TuningFor(s, t, downlinkHz / 1e6, 0, look(t).visible, look).downlinkHz;
  };
}

// What the dummy radio holds after the program's update, read back by a
// second client.
inline THeldAt RadioTuning(const TZenithScene& z, TRadioControl& control, TRigLink& reader, double downlinkHz) {
  return [&control, &reader, look = z.Look(), downlinkHz](double t) {
    using namespace std::chrono_literals;
    control.Track(t, downlinkHz / 1e6, 0, look);
    double held = 0;
    if (!control.Devices().WaitHandled(3s) || reader.ReadDownlink(held) != 0) return std::nan("");
    return held;
  };
}

}  // namespace radiotest
