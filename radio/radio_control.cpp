/*
 * Joins tracking to the radio and the rotator: a time, satellite and site go in, and one set of
 * targets is posted to the devices. The first Track limits how often this happens and gathers the
 * site's mask and the satellite's transmitter; the second works out tuning and aim from a look
 * function. Status comes back the other way, with the rotator's limits and the transponder point
 * as the dial left it. FeedRadio does nothing until StartRadioControl has created the global
 * object, which it does only when a device is configured.
 */
#include "radio/radio_control.h"

#include <cmath>

#include "common/trackstatus.h"
#include "orbit/timebase.h"
#include "radio/mask_aim.h"
#include "radio/satellite_look.h"
#include "store/horizonmasks.h"
#include "store/extsettings.h"
#include "store/satellite.h"
#include "store/site.h"
#include "store/transmitter.h"

std::unique_ptr<TRadioControl> RadioControl;

namespace {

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
  // Zero lets the next Track through at once, without waiting for the interval.
  lastUpdate_ = 0;
}

void TRadioControl::Track(double t, const TSatellite& satellite, const TSite& site) {
  const std::string name = satellite.elements.Name.Str();
  // The satellite is compared by name, the site by address. A change of either drops the forecast,
  // which holds only for the old pair, and updates at once.
  if (name != lastSatellite_ || &site != lastSite_) {
    lastSatellite_ = name;
    lastSite_ = &site;
    if (pointing_) pointing_->Reset();
    lastUpdate_ = 0;
  }
  // The millisecond taken off keeps rounding in the day numbers from skipping a call that comes
  // just on time: with an interval of 1 s, updates pass from 0.999 s on. A time before the last
  // update also passes, so a clock set back is followed straight away.
  if (lastUpdate_ > 0 && t >= lastUpdate_ && t < lastUpdate_ + (Settings().interval - 1e-3) * kSecondDays) return;
  const THorizonMask mask = ExtSettings ? SiteMask(*ExtSettings, site.Name.Str()) : THorizonMask();
  const TSiteHorizon horizon(site.FixedPos, site.MinElevation, mask);
  const TSatWork work = SatWork(satellite, Transmitters(), ExtSettings.get());
  // The horizon is a local passed by address, so it may be used only during this call. An empty
  // mask passes null and skips the raising of the aim.
  Track(t, satellite.Freq1, satellite.Freq2, TrackedSatelliteLook(satellite, site.FixedPos, site.MinElevation, mask),
        mask.Empty() ? nullptr : &horizon, work);
}

void TRadioControl::Track(double t, double freq1, double freq2, const TLookAt& look, const TSiteHorizon* horizon,
                          const TSatWork& work) {
  if (!Configured()) return;
  lastUpdate_ = t;
  const TRadioSettings& s = Settings();
  const TLook now = look(t);
  TDeviceTargets targets;
  if (s.radio.kind != TLinkKind::None) {
    targets.tune = true;
    targets.inPass = now.visible;
    targets.tuning = TuningFor(s, t, freq1, freq2, now.visible, look, work.radio);
    // Runs after TuningFor because TuneToPoint needs the factors and offsets that Tune left in the
    // tuning, and replaces its frequencies for a linear transponder.
    if (work.chosen) TuneTransmitter(targets.tuning, freq1, freq2, work);
  }
  if (s.rotator.kind != TLinkKind::None) {
    // The rotator's limits are known once it has answered; until then there
    // is nothing to point.
    const TDeviceStatus status = devices_.Status();
    if (status.limitsKnown) {
      const TRotatorLimits limits = NarrowLimits(status.limits, s.typedLimits);
      // A new TPointing forgets the pass under way, so it is built only when the limits really
      // differ.
      if (!pointing_ || !SameLimits(pointingLimits_, limits)) {
        // Minutes become days here: a lead of 2 minutes is 2/1440 of a day.
        pointing_.emplace(TPointingSetup{limits, s.leadMinutes / 1440, s.park, s.turnRate});
        pointingLimits_ = limits;
      }
      targets.aim = true;
      targets.position = pointing_->Update(t, look);
      // Done after Update, so the mode shown is still the one pointing chose.
      if (horizon != nullptr) targets.position = HoldAboveHorizon(targets.position, *horizon);
      targets.mode = pointing_->Mode();
    }
  }
  devices_.Post(targets);
}

TTuning TuningFor(const TRadioSettings& s, double t, double freq1, double freq2, bool inPass, const TLookAt& look,
                  const TSatRadio& radio) {
  // The frequency a command sets is held until the next one: tuned for the
  // middle of that interval, it is off by half as much as when tuned for
  // its start, and as much early as late.
  const double rate = inPass ? look(t + s.interval / 2 * kSecondDays).rangeRate : 0;
  // With an interval of 4 s, the rate used is the one 2 s after t.
  return Tune(s.tuning, freq1, freq2, inPass, rate, s.doppler, radio.downOffset, radio.upOffset);
}

void TRadioControl::TuneTransmitter(TTuning& tuning, double freq1, double freq2, const TSatWork& work) {
  const TRadioSettings& s = Settings();
  tuning.downMode = work.plan.downMode;
  tuning.upMode = work.plan.upMode;
  tuning.tone = work.plan.tone;
  // Modes and tone go to every chosen transmitter; the point below matters only to a linear one.
  if (!work.plan.linear) return;
  tuning.linear = true;
  tuning.link = work.plan;
  // The point of this satellite's transmitter: what the dial moved it to
  // and orbwatch.ini keeps, else the frequency the choice set.
  const std::string key = std::to_string(work.catalogNumber) + '/' + work.radio.transmitter;
  const TDeviceStatus status = devices_.Status();
  if (key != pointKey_) {
    pointKey_ = key;
    // A new serial marks the point as belonging to another transmitter, so that it can be told
    // from the one before.
    ++pointSerial_;
    const double chosen = (s.tuning.downlink == TFreqSource::Freq2 ? freq2 : freq1) * HzPerUnit(s.tuning.unit);
    // A stored point above 0 wins over the chosen frequency.
    keptPoint_ = PointWithin(work.plan, work.radio.point > 0 ? work.radio.point : chosen);
  } else if (status.pointSerial == pointSerial_ && status.point != keptPoint_) {
    // Reached only when the status carries the current serial; without that test, a status left
    // from the previous transmitter would be saved as this one's point.
    keptPoint_ = status.point;
    if (ExtSettings) {
      // Copied whole, so that writing it back changes the point and keeps the satellite's other
      // radio settings.
      TSatRadio radio = work.radio;
      radio.point = keptPoint_;
      WriteSatRadio(*ExtSettings, work.catalogNumber, radio);
    }
  }
  tuning.pointSerial = pointSerial_;
  TuneToPoint(tuning, keptPoint_);
}

std::string TRadioControl::RadioText() const { return devices_.Status().radio; }
std::string TRadioControl::RotatorText() const { return devices_.Status().rotator; }

std::string TRadioControl::StatusText() const {
  // One snapshot serves both texts, so they belong to the same moment; the separator appears only
  // when both are there.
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
  // The old control is destroyed before a new one is made, so two never hold the devices at once.
  // If the settings then name no device, the pointer stays null.
  RadioControl.reset();
  if (!ExtSettings) return;
  TRadioSettings s = ReadRadioSettings(*ExtSettings);
  if (s.radio.kind == TLinkKind::None && s.rotator.kind == TLinkKind::None) return;
  RadioControl = std::make_unique<TRadioControl>(s);
}

std::string RadioStatusText() { return RadioControl ? RadioControl->StatusText() : ""; }

void FeedRadio(double t, const TSatellite& satellite, const TSite* site) {
  // A null site or a time of 0 or less is ignored.
  if (RadioControl && site && t > 0) RadioControl->Track(t, satellite, *site);
}
