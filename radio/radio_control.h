#pragma once

#include <memory>
#include <optional>
#include <string>

#include "orbit/sitehorizon.h"
#include "radio/pointing.h"
#include "radio/radio_devices.h"
#include "radio/radio_settings.h"
#include "radio/transmitter_choice.h"

class TSatellite;
class TSite;

// The radio and rotator as tracking drives them: once per update interval
// of the tracker's clock it works out the Doppler-shifted frequencies and
// the rotator position for the primary satellite seen from the primary
// site, and hands them to the device thread. Runs on the UI thread.
class TRadioControl {
public:
  explicit TRadioControl(const TRadioSettings& settings, TDeviceTiming timing = {});

  // True when a radio or a rotator is set up.
  bool Configured() const;
  // One step of real-time tracking at day number t (stepped or paused
  // tracking does not call it).
  void Track(double t, const TSatellite& satellite, const TSite& site);
  // The same on a look function, for callers that compute it themselves;
  // with a horizon the rotator is never pointed under it; `work` gives the
  // chosen transmitter's modes, tone and passband. Each update tunes to the
  // Doppler at the middle of the interval it opens, so the frequency held
  // is as far off at its start as at its end.
  void Track(double t, double freq1, double freq2, const TLookAt& look, const TSiteHorizon* horizon = nullptr,
             const TSatWork& work = {});
  void Connect() { devices_.Connect(); }
  void Disconnect();

  // The shared status line's text: connected, tracking, parked or the last
  // error, for the radio and the rotator.
  std::string StatusText() const;
  std::string RadioText() const;
  std::string RotatorText() const;

  TRadioDevices& Devices() { return devices_; }
  const TRadioSettings& Settings() const { return devices_.Settings(); }

private:
  void TuneTransmitter(TTuning& tuning, double freq1, double freq2, const TSatWork& work);

  TRadioDevices devices_;
  std::optional<TPointing> pointing_;
  TRotatorLimits pointingLimits_;
  double lastUpdate_ = 0;
  // A linear transponder's point: a new serial hands the device thread a
  // point that stands (a new satellite or transmitter); under the same
  // serial the thread keeps its own, moved by the dial, and it is written
  // back to orbwatch.ini.
  unsigned long pointSerial_ = 0;
  std::string pointKey_;
  double keptPoint_ = 0;
  std::string lastSatellite_;
  const TSite* lastSite_ = nullptr;
};

// The tuning of an update at day number t that holds until the next, one
// interval on: the Doppler of the interval's middle.
TTuning TuningFor(const TRadioSettings& settings, double t, double freq1, double freq2, bool inPass,
                  const TLookAt& look, const TSatRadio& radio = {});

// The program's one radio control, made from orbwatch.ini at start and
// again when the Radio and Rotator dialog changes the settings.
extern std::unique_ptr<TRadioControl> RadioControl;

// Makes RadioControl from the settings in orbwatch.ini (nothing when no
// device is set up).
void StartRadioControl();
// The text for the shared status line; empty without devices.
std::string RadioStatusText();
// Real-time tracking's feed; does nothing without RadioControl.
void FeedRadio(double t, const TSatellite& satellite, const TSite* site);
