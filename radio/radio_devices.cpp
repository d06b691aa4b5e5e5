/*
 * Keeps a radio and a rotator set to the latest posted targets from one worker thread, so callers
 * do not wait on device I/O. Connect, Disconnect and Post change the shared fields under mutex_,
 * raise status_.posted and wake Run. Run copies what it needs, releases the lock, serves the radio
 * and then the rotator, and records the post it handled in status_.done. What the devices accepted
 * is kept in sent_, and each new target is compared with it so small changes stay off the link. A
 * lost link is closed and retried after timing_.retry.
 */
#include "radio/radio_devices.h"

#include <pthread.h>
#include <signal.h>

#include <cmath>
#include <cstdio>

namespace {

std::string FreqText(double hz) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f MHz", hz / 1e6);
  return buf;
}

std::string ToneText(double hz) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f Hz", hz);
  return buf;
}

std::string AzEl(const TAim& a) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f %.1f", a.azimuth, a.elevation);
  return buf;
}

}  // namespace

// The thread starts last, in the body, because Run uses the settings, the timing and the status at
// once.
TRadioDevices::TRadioDevices(const TRadioSettings& settings, TDeviceTiming timing)
    : settings_(settings), timing_(timing) {
  status_.radio = settings_.radio.kind == TLinkKind::None ? "" : "Radio not connected";
  status_.rotator = settings_.rotator.kind == TLinkKind::None ? "" : "Rotator not connected";
  thread_ = std::thread([this] { Run(); });
}

// stop_ is set under the lock so the wake-up cannot fall between Run's test and its sleep. The
// join then waits for any device call still in progress.
TRadioDevices::~TRadioDevices() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TRadioDevices::Connect() {
  {
    std::lock_guard lock(mutex_);
    wanted_ = true;
    ++status_.posted;
  }
  changed_.notify_all();
}

// Dropping haveTargets_ keeps a target that was posted but not yet taken from being sent. The
// closing itself happens on the device thread, when Run sees wanted_ false.
void TRadioDevices::Disconnect() {
  {
    std::lock_guard lock(mutex_);
    wanted_ = false;
    haveTargets_ = false;
    ++status_.posted;
  }
  changed_.notify_all();
}

// Posts are not queued: one that arrives while the devices are busy overwrites the one before it,
// so a slow radio skips to the newest tuning.
void TRadioDevices::Post(const TDeviceTargets& targets) {
  {
    std::lock_guard lock(mutex_);
    wanted_ = true;
    targets_ = targets;
    haveTargets_ = true;
    ++status_.posted;
  }
  changed_.notify_all();
}

TDeviceStatus TRadioDevices::Status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

TDeviceSent TRadioDevices::Sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

// The target is fixed on entry, so later posts do not prolong the wait. With posted at 5 it ends
// once done reaches 5, even if a sixth post has come in. Callers and Run sleep on the same
// condition, which is why notify_all is used throughout.
bool TRadioDevices::WaitHandled(std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  const unsigned long target = status_.posted;
  return changed_.wait_for(lock, limit, [&] { return status_.done >= target; });
}

void TRadioDevices::SetRadioText(const std::string& s) {
  std::lock_guard lock(mutex_);
  status_.radio = s;
}

void TRadioDevices::SetRotatorText(const std::string& s) {
  std::lock_guard lock(mutex_);
  status_.rotator = s;
}

void TRadioDevices::Run() {
  // A daemon that went away must give this thread an error, not end the
  // program with SIGPIPE.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  TDeviceTargets last;
  bool haveLast = false;
  unsigned long seen = 0;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // With nothing to retry, due stays at the far end of the clock and only a post or a stop wakes
    // the thread. Otherwise it is the earlier of the two devices' next attempts.
    TClock::time_point due = TClock::time_point::max();
    if (wanted_) {
      if (settings_.radio.kind != TLinkKind::None && !rig_.IsOpen()) due = std::min(due, rigState_.nextTry);
      if (settings_.rotator.kind != TLinkKind::None && !rot_.IsOpen()) due = std::min(due, rotState_.nextTry);
    }
    changed_.wait_until(lock, due, [&] { return stop_ || status_.posted != seen || TClock::now() >= due; });
    if (stop_) break;
    // seen is taken before the lock is released, so a post made during the device calls leaves
    // posted ahead of it and the loop runs again without sleeping.
    seen = status_.posted;
    const bool wanted = wanted_;
    const bool fresh = haveTargets_;
    if (fresh) {
      last = targets_;
      haveLast = true;
      haveTargets_ = false;
    }
    if (!wanted) haveLast = false;
    // The lock must be free here: the device calls can be slow, and the Serve methods lock mutex_
    // themselves, which a std::mutex does not allow twice from one thread.
    lock.unlock();
    ServeRig(wanted, last, haveLast && fresh);
    ServeRot(wanted, last, haveLast && fresh);
    lock.lock();
    status_.done = seen;
    changed_.notify_all();
  }
  lock.unlock();
  rig_.Close();
  rot_.Close();
}

// Brings the radio to the wanted state in one pass: close, or open if due, then dial, modes,
// downlink and uplink. A link failure in rc skips the remaining steps and leads to the close near
// the end.
void TRadioDevices::ServeRig(bool wanted, const TDeviceTargets& t, bool fresh) {
  if (settings_.radio.kind == TLinkKind::None) return;
  if (!wanted) {
    if (rig_.IsOpen()) rig_.Close();
    // Clearing the state also clears nextTry, so the next Connect tries at once instead of waiting
    // out an old retry.
    rigState_ = {};
    SetRadioText("Radio disconnected");
    std::lock_guard lock(mutex_);
    status_.radioOpen = false;
    sent_.downlink = sent_.uplink = false;
    sent_.downMode.clear();
    sent_.upMode.clear();
    sent_.toneSent = false;
    return;
  }
  if (!rig_.IsOpen()) {
    // Posts keep arriving while the radio is away; this holds the attempts to one per retry time
    // whatever the posting rate.
    if (TClock::now() < rigState_.nextTry) return;
    const std::string error = rig_.Open(settings_.radio, kTimeoutMs);
    {
      std::lock_guard lock(mutex_);
      ++status_.radioTries;
    }
    if (!error.empty()) {
      rigState_.nextTry = TClock::now() + timing_.retry;
      // After a loss the loss message stays: one message, not one per try.
      if (!rigState_.lost) SetRadioText("Radio: " + error);
      return;
    }
    rigState_ = {};
    rigState_.lastContact = TClock::now();
    {
      std::lock_guard lock(mutex_);
      status_.radioOpen = true;
      status_.uplink = rig_.Uplink();
      status_.radio = "Radio connected: " + rig_.Answer();
      // Nothing sent over an earlier link counts any more, so modes, tone and frequencies all go
      // out again.
      sent_.downlink = sent_.uplink = false;
      sent_.downMode.clear();
      sent_.upMode.clear();
      sent_.toneSent = false;
    }
    lastLinear_ = {};
    if (settings_.satMode) {
      if (int rc = rig_.SetSatMode(true); rc != kLinkOk) SetRadioText("Radio refused SATMODE: " + TRigLink::Error(rc));
    }
    fresh = true;  // what was asked before the link came back is sent now
  }
  if (!fresh || !t.tune) return;
  int rc = kLinkOk;
  TTuning tuning = t.tuning;
  bool talked = FollowDial(tuning, rc);
  // A working copy, changed only as commands succeed or modes are tried. It cannot go stale, since
  // sent_ is written by this thread alone.
  TDeviceSent sent = Sent();
  if (rc == kLinkOk) {
    const int modeRc = SendModes(tuning, sent);
    if (modeRc != kLinkOk && LinkDown(modeRc)) rc = modeRc;
  }
  // The comparison is with the last frequency sent, not the last one computed, so small drifts add
  // up until they reach freqStep. A refused downlink leaves the copy unchanged and is tried again
  // at the next update.
  if (rc == kLinkOk && tuning.downlink &&
      WorthSending(sent.downlink, sent.downlinkHz, tuning.downlinkHz, settings_.freqStep)) {
    talked = true;
    rc = rig_.SetDownlink(tuning.downlinkHz);
    if (rc == kLinkOk) {
      sent.downlink = true;
      sent.downlinkHz = tuning.downlinkHz;
      // Remembered only once the radio has taken it, because FollowDial must judge the dial by the
      // Doppler the radio is really set to.
      if (tuning.linear) lastLinear_ = tuning;
    }
  }
  if (rc == kLinkOk && tuning.uplink && rig_.Uplink() != TUplinkWay::None &&
      WorthSending(sent.uplink, sent.uplinkHz, tuning.uplinkHz, settings_.freqStep)) {
    talked = true;
    rc = rig_.SetUplink(tuning.uplinkHz);
    if (rc == kLinkOk) {
      sent.uplink = true;
      sent.uplinkHz = tuning.uplinkHz;
    } else if (!LinkDown(rc)) {
      // Behind a daemon the capabilities are the daemon's, not the radio's:
      // a radio without split or a sub VFO says so here.
      rig_.DropUplink();
      std::lock_guard lock(mutex_);
      status_.uplink = TUplinkWay::None;
      rc = kLinkOk;
    }
  }
  if (!talked && TClock::now() - rigState_.lastContact >= timing_.quietCheck) {
    double hz = 0;
    talked = true;
    rc = rig_.ReadDownlink(hz);
    if (!LinkDown(rc)) rc = kLinkOk;  // it answered, if only that it cannot
  }
  if (talked && rc == kLinkOk) rigState_.lastContact = TClock::now();
  {
    // Copied field by field, because position and aim in the same struct belong to ServeRot.
    std::lock_guard lock(mutex_);
    sent_.downlink = sent.downlink;
    sent_.downlinkHz = sent.downlinkHz;
    sent_.uplink = sent.uplink;
    sent_.uplinkHz = sent.uplinkHz;
    sent_.downMode = sent.downMode;
    sent_.upMode = sent.upMode;
    sent_.toneSent = sent.toneSent;
    sent_.tone = sent.tone;
  }
  if (rc != kLinkOk && LinkDown(rc)) {
    rig_.Close();
    rigState_.lost = true;
    rigState_.nextTry = TClock::now() + timing_.retry;
    std::lock_guard lock(mutex_);
    status_.radioOpen = false;
    status_.radio = "Radio lost; retrying: " + TRigLink::Error(rc);
    return;
  }
  if (rc != kLinkOk) {
    SetRadioText("Radio refused: " + TRigLink::Error(rc));
    return;
  }
  // For 145800000 Hz and a 67 Hz tone in a pass, the text holds "Radio tracking 145.800000 MHz",
  // then the mode if there is one, then "tone 67.0 Hz".
  std::string text = t.inPass ? "Radio tracking" : "Radio connected";
  if (tuning.downlink) {
    text += ' ';
    text += FreqText(tuning.downlinkHz);
  }
  if (!tuning.downMode.empty()) text += ' ' + tuning.downMode;
  if (tuning.tone > 0) text += " tone " + ToneText(tuning.tone);
  SetRadioText(text);
}

// Returns whether the radio was asked for its dial, even if the reading failed; rc is left
// non-zero only for a link that is down. If 145900000 Hz was sent, a dial at 145900004 is rounding
// and is ignored, while one at 145902000 moves the point.
bool TRadioDevices::FollowDial(TTuning& tuning, int& rc) {
  if (!tuning.linear) return false;
  bool talked = false;
  if (tuning.pointSerial != pointSerial_) {
    // A new transmitter or point from the station: it stands.
    pointSerial_ = tuning.pointSerial;
    point_ = tuning.point;
  } else {
    const TDeviceSent sent = Sent();
    double dial = 0;
    if (sent.downlink && lastLinear_.linear) {
      talked = true;
      rc = rig_.ReadDownlink(dial);
      if (rc != kLinkOk) {
        if (!LinkDown(rc)) rc = kLinkOk;  // a radio that cannot say is tuned as before
      } else if (std::fabs(dial - sent.downlinkHz) > kDialToleranceHz) {
        // Not what this program sent: the user turned the dial. The point
        // moves to what the dial stands for under the Doppler then in force.
        point_ = PointOfDial(lastLinear_, dial);
        std::lock_guard lock(mutex_);
        ++status_.dialMoves;
      }
    }
  }
  // The posted tuning may carry a point older than the dial's, so the tuning is set to the
  // thread's point before anything is sent. The status gives the point together with its serial so
  // the two can be matched.
  TuneToPoint(tuning, point_);
  std::lock_guard lock(mutex_);
  status_.point = point_;
  status_.pointSerial = pointSerial_;
  return talked;
}

// Sends the modes and tone that differ from those in sent. A refusal only changes the status text
// and the next item still goes out; a link that is down ends the sequence and is returned.
int TRadioDevices::SendModes(const TTuning& tuning, TDeviceSent& sent) {
  int worst = kLinkOk;
  auto note = [&](int rc, const char* what, const std::string& value) {
    if (rc == kLinkOk) return true;
    if (LinkDown(rc)) worst = rc;
    else SetRadioText(std::string("Radio refused ") + what + " " + value + ": " + TRigLink::Error(rc));
    return false;
  };
  if (!tuning.downMode.empty() && tuning.downMode != sent.downMode) {
    // Refused once is refused: not asked again every update.
    note(rig_.SetDownlinkMode(tuning.downMode), "mode", tuning.downMode);
    sent.downMode = tuning.downMode;
  }
  if (worst == kLinkOk && tuning.uplink && rig_.Uplink() != TUplinkWay::None && !tuning.upMode.empty() &&
      tuning.upMode != sent.upMode) {
    note(rig_.SetUplinkMode(tuning.upMode), "uplink mode", tuning.upMode);
    sent.upMode = tuning.upMode;
  }
  // A zero tone is sent only to clear an earlier one. Starting at 0 sends nothing, 67 is sent, a
  // following 0 is sent because a tone was given, and a second 0 equals the last and is not.
  if (worst == kLinkOk && (!sent.toneSent || sent.tone != tuning.tone) && (tuning.tone > 0 || sent.toneSent)) {
    note(rig_.SetTone(tuning.tone), "tone", ToneText(tuning.tone));
    sent.toneSent = true;
    sent.tone = tuning.tone;
  }
  return worst;
}

// Follows the same course as ServeRig with one command, the position. lastMode_ goes back to Idle
// on disconnect.
void TRadioDevices::ServeRot(bool wanted, const TDeviceTargets& t, bool fresh) {
  if (settings_.rotator.kind == TLinkKind::None) return;
  if (!wanted) {
    if (rot_.IsOpen()) rot_.Close();
    rotState_ = {};
    SetRotatorText("Rotator disconnected");
    lastMode_ = TPointMode::Idle;
    std::lock_guard lock(mutex_);
    status_.rotatorOpen = false;
    sent_.position = false;
    return;
  }
  if (!rot_.IsOpen()) {
    if (TClock::now() < rotState_.nextTry) return;
    const std::string error = rot_.Open(settings_.rotator, kTimeoutMs);
    {
      std::lock_guard lock(mutex_);
      ++status_.rotatorTries;
    }
    if (!error.empty()) {
      rotState_.nextTry = TClock::now() + timing_.retry;
      if (!rotState_.lost) SetRotatorText("Rotator: " + error);
      return;
    }
    rotState_ = {};
    rotState_.lastContact = TClock::now();
    {
      std::lock_guard lock(mutex_);
      status_.rotatorOpen = true;
      // The reported limits stay in the status after the link closes; nothing here clears them.
      status_.limitsKnown = true;
      status_.limits = rot_.Limits();
      status_.rotator = "Rotator " + rot_.Answer();
      sent_.position = false;
    }
    fresh = true;
  }
  if (!fresh || !t.aim) return;
  const TDeviceSent sent = Sent();
  // With a step of 1 degree, going from 120.4 to 121.2 is held back and 121.5 is sent. Azimuths
  // are subtracted as they stand, so 359 to 1 counts as 358 degrees. A step of 0 sends every
  // update.
  const bool worth = !sent.position || std::fabs(t.position.azimuth - sent.aim.azimuth) >= settings_.angleStep ||
                     std::fabs(t.position.elevation - sent.aim.elevation) >= settings_.angleStep;
  // A new mode's first position always goes out: the wait and park
  // positions are exact, however near the last one.
  const bool quiet = TClock::now() - rotState_.lastContact >= timing_.quietCheck;
  if (worth || t.mode != lastMode_ || quiet) {
    TAim at;
    // When only the quiet time has run out, the position is read instead of set; the reading is
    // discarded, as the answer alone shows the link is up.
    const bool send = worth || t.mode != lastMode_;
    int rc = send ? rot_.SetPosition(t.position) : rot_.ReadPosition(at);
    if (!send && !LinkDown(rc)) rc = kLinkOk;  // it answered, if only that it cannot
    if (rc != kLinkOk && LinkDown(rc)) {
      rot_.Close();
      rotState_.lost = true;
      rotState_.nextTry = TClock::now() + timing_.retry;
      std::lock_guard lock(mutex_);
      status_.rotatorOpen = false;
      sent_.position = false;
      status_.rotator = "Rotator lost; retrying: " + TRigLink::Error(rc);
      return;
    }
    // A refusal leaves sent_, lastMode_ and lastContact as they were, so the next update tries
    // again.
    if (rc != kLinkOk) {
      SetRotatorText("Rotator refused " + AzEl(t.position) + ": " + TRigLink::Error(rc));
      return;
    }
    rotState_.lastContact = TClock::now();
    if (send) {
      lastMode_ = t.mode;
      std::lock_guard lock(mutex_);
      sent_.position = true;
      sent_.aim = t.position;
    }
  }
  const char* what = t.mode == TPointMode::Following   ? "Rotator tracking "
                     : t.mode == TPointMode::AtStop    ? "Rotator at stop "
                     : t.mode == TPointMode::Unwinding ? "Rotator unwinding "
                     : t.mode == TPointMode::Waiting ? "Rotator waiting at "
                     : t.mode == TPointMode::Parked  ? "Rotator parked "
                                                     : "Rotator at ";
  // Shows the position last sent, which can differ from the newest target by less than the step.
  SetRotatorText(what + AzEl(Sent().aim));
}
