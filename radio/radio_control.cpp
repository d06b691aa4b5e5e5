#include "radio/radio_control.h"

#include <cmath>

#include "common/trackstatus.h"
#include "radio/mask_aim.h"
#include "radio/satellite_look.h"
#include "store/horizonmasks.h"
#include "store/extsettings.h"
#include "store/satellite.h"
#include "store/site.h"

std::unique_ptr<TRadioControl> RadioControl;

namespace {
constexpr double kSecondDays = 1.0 / 86400;

bool SameLimits(const TRotatorLimits& a, const TRotatorLimits& b) {
  return a.minAz == b.minAz && a.maxAz == b.maxAz && a.minEl == b.minEl && a.maxEl == b.maxEl;
}
}  // namespace

TRadioControl::TRadioControl(const TRadioSettings& settings, TDeviceTiming timing)
    : devices_(settings, timing) {}

bool TRadioControl::Configured() const {
  return Settings().radio.kind != TLinkKind::None || Settings().rotator.kind != TLinkKind::None;
}

void TRadioControl::Disconnect() {
  devices_.Disconnect();
  pointing_.reset();
  lastUpdate_ = 0;
}

void TRadioControl::Track(double t, const TSatellite& satellite, const TSite& site) {
  const std::string name = satellite.elements.Name.Str();
  if (name != lastSatellite_ || &site != lastSite_) {
    lastSatellite_ = name;
    lastSite_ = &site;
    if (pointing_) pointing_->Reset();
    lastUpdate_ = 0;
  }
  if (lastUpdate_ > 0 && t >= lastUpdate_ && t < lastUpdate_ + (Settings().interval - 1e-3) * kSecondDays) return;
  const THorizonMask mask = ExtSettings ? SiteMask(*ExtSettings, site.Name.Str()) : THorizonMask();
  const TSiteHorizon horizon(site.FixedPos, site.MinElevation, mask);
  Track(t, satellite.Freq1, satellite.Freq2, SatelliteLook(satellite, site.FixedPos, site.MinElevation, mask),
        mask.Empty() ? nullptr : &horizon);
}

void TRadioControl::Track(double t, double freq1, double freq2, const TLookAt& look, const TSiteHorizon* horizon) {
  if (!Configured()) return;
  lastUpdate_ = t;
  const TRadioSettings& s = Settings();
  const TLook now = look(t);
  TDeviceTargets targets;
  if (s.radio.kind != TLinkKind::None) {
    targets.tune = true;
    targets.inPass = now.visible;
    targets.tuning = Tune(s.tuning, freq1, freq2, now.visible, now.rangeRate);
  }
  if (s.rotator.kind != TLinkKind::None) {
    // The rotator's limits are known once it has answered; until then there
    // is nothing to point.
    const TDeviceStatus status = devices_.Status();
    if (status.limitsKnown) {
      if (!pointing_ || !SameLimits(pointingLimits_, status.limits)) {
        pointing_.emplace(TPointingSetup{status.limits, s.leadMinutes / 1440, s.park});
        pointingLimits_ = status.limits;
      }
      targets.aim = true;
      targets.position = pointing_->Update(t, look);
      if (horizon != nullptr) targets.position = HoldAboveHorizon(targets.position, *horizon);
      targets.mode = pointing_->Mode();
    }
  }
  devices_.Post(targets);
}

std::string TRadioControl::RadioText() const { return devices_.Status().radio; }
std::string TRadioControl::RotatorText() const { return devices_.Status().rotator; }

std::string TRadioControl::StatusText() const {
  const TDeviceStatus st = devices_.Status();
  if (st.radio.empty()) return st.rotator;
  if (st.rotator.empty()) return st.radio;
  return st.radio + "; " + st.rotator;
}

void StartRadioControl() {
  // The shared status line of the tracking views says what the devices do.
  static const int statusSource =
      RegisterTrackStatus(kTrackStatusRadio, [](const TTrackStatusContext&) { return RadioStatusText(); });
  (void)statusSource;
  RadioControl.reset();
  if (!ExtSettings) return;
  TRadioSettings s = ReadRadioSettings(*ExtSettings);
  if (s.radio.kind == TLinkKind::None && s.rotator.kind == TLinkKind::None) return;
  RadioControl = std::make_unique<TRadioControl>(s);
}

std::string RadioStatusText() { return RadioControl ? RadioControl->StatusText() : ""; }

void FeedRadio(double t, const TSatellite& satellite, const TSite* site) {
  if (RadioControl && site && t > 0) RadioControl->Track(t, satellite, *site);
}
