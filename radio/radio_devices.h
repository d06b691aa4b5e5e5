#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "radio/doppler.h"
#include "radio/hamlib_link.h"
#include "radio/pointing.h"
#include "radio/radio_settings.h"

// How long a lost or refused link waits before the next attempt, and how
// long a device told nothing new goes before it is asked something, so a
// link that went down is noticed while tracking holds the devices still.
struct TDeviceTiming {
  std::chrono::milliseconds retry{1000};
  std::chrono::milliseconds quietCheck{3000};
};

// What the devices are to be set to; the latest posted wins.
struct TDeviceTargets {
  bool tune = false;
  TTuning tuning;
  bool inPass = false;
  bool aim = false;
  TAim position;
  TPointMode mode = TPointMode::Idle;
};

// What was last sent successfully, for the status and for checking.
struct TDeviceSent {
  bool downlink = false, uplink = false, position = false;
  double downlinkHz = 0, uplinkHz = 0;
  TAim aim;
  // The modes and tone the radio was given (empty / 0 until they were).
  std::string downMode, upMode;
  bool toneSent = false;
  double tone = 0;
};

struct TDeviceStatus {
  std::string radio;    // one line each: connected, tracking, parked, or the last error
  std::string rotator;
  bool radioOpen = false, rotatorOpen = false;
  bool limitsKnown = false;
  TRotatorLimits limits;  // as the rotator reported them
  TUplinkWay uplink = TUplinkWay::None;
  unsigned long posted = 0, done = 0;  // targets posted and handled
  unsigned long radioTries = 0, rotatorTries = 0;  // connection attempts
  // A linear transponder's point as the device thread holds it (moved by
  // the dial), for the tuning of pointSerial; dialMoves counts the moves.
  double point = 0;
  unsigned long pointSerial = 0;
  unsigned long dialMoves = 0;
};

// The radio and the rotator, talked to on a thread of their own so the
// screen never waits for a device: short timeouts, one status message when
// a link is lost, and a new attempt every second while it stays wanted.
class TRadioDevices {
public:
  explicit TRadioDevices(const TRadioSettings& settings, TDeviceTiming timing = {});
  ~TRadioDevices();
  TRadioDevices(const TRadioDevices&) = delete;
  TRadioDevices& operator=(const TRadioDevices&) = delete;

  void Connect();
  void Disconnect();
  // New targets; connects the devices that are not yet.
  void Post(const TDeviceTargets& targets);
  TDeviceStatus Status() const;
  TDeviceSent Sent() const;
  // Waits until every target posted so far was handled (sent, or failed).
  bool WaitHandled(std::chrono::milliseconds limit) const;
  const TRadioSettings& Settings() const { return settings_; }

  static constexpr int kTimeoutMs = 400;
  // A dial further than this from what was last sent was turned by the
  // user: radios round to their own steps, a few hertz.
  static constexpr double kDialToleranceHz = 10;

private:
  using TClock = std::chrono::steady_clock;
  struct TLinkState {
    bool lost = false;  // the link went down: say so until it is back
    TClock::time_point nextTry{};
    TClock::time_point lastContact{};  // the last command the device answered
  };


  void Run();
  void ServeRig(bool wanted, const TDeviceTargets& t, bool fresh);
  // The tuning to send: a linear transponder's at the point the thread
  // holds, after reading the dial; false when the link went down reading.
  bool FollowDial(TTuning& tuning, int& rc);
  int SendModes(const TTuning& tuning, TDeviceSent& sent);
  void ServeRot(bool wanted, const TDeviceTargets& t, bool fresh);
  void SetRadioText(const std::string& s);
  void SetRotatorText(const std::string& s);

  const TRadioSettings settings_;
  const TDeviceTiming timing_;
  TRigLink rig_;  // thread only
  TRotLink rot_;  // thread only
  TLinkState rigState_, rotState_;
  TPointMode lastMode_ = TPointMode::Idle;  // thread only
  double point_ = 0;                        // thread only
  unsigned long pointSerial_ = 0;           // thread only
  TTuning lastLinear_;                      // thread only: the last linear tuning sent

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stop_ = false;
  bool wanted_ = false;
  TDeviceTargets targets_;
  bool haveTargets_ = false;
  TDeviceSent sent_;
  TDeviceStatus status_;
  std::thread thread_;
};
