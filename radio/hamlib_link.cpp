/*
 * Wraps a hamlib radio and a hamlib rotator behind calls that return hamlib's own codes. Open
 * drops any earlier handle, picks the network model or the chosen one, sets path, timeout and
 * retries, and keeps the handle only once hamlib has opened it, so a non-null rig_ or rot_ means
 * an open device. Results of later calls pass through Checked, which turns an oversized backlog
 * from a network peer into -RIG_ETRUNC, a code that LinkDown counts as a lost link. How the uplink
 * is reached is settled at Open from the radio's capabilities.
 */
#include "radio/hamlib_link.h"

#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <sys/ioctl.h>

#include <cstdio>

#include "radio/hamlib_models.h"

namespace {

// A daemon's reply is a few short lines. Bytes still waiting after hamlib
// took its reply are a line longer than any reply (a broken or hostile
// daemon's): the link is dropped before hamlib reads through it all, which
// would keep the device thread busy for as long as the peer sends.
constexpr int kLongestReply = 4096;

constexpr const char* kLineTooLong = "It sent a line longer than any reply.";

// FIONREAD tells how many bytes wait without reading them. With 4096 waiting rc passes unchanged;
// with 4097 it is replaced, even if it was a success. A negative descriptor or a failed ioctl also
// leaves rc as it came.
int Overflowed(int fd, int rc) {
  int waiting = 0;
  if (fd >= 0 && ioctl(fd, FIONREAD, &waiting) == 0 && waiting > kLongestReply) return -RIG_ETRUNC;
  return rc;
}

// The format may use up to four conversions, all for doubles; spare arguments are ignored. Longer
// text is cut to fit the buffer.
std::string Format(const char* fmt, double a, double b = 0, double c = 0, double d = 0) {
  char buf[160];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
  return buf;
}

// A name the backend does not know looks up as RIG_CONF_END and is refused instead of being set.
int SetRigConf(RIG* rig, const char* name, const std::string& value) {
  const token_t token = rig_token_lookup(rig, name);
  return token == RIG_CONF_END ? -RIG_EINVAL : rig_set_conf(rig, token, value.c_str());
}

int SetRotConf(ROT* rot, const char* name, const std::string& value) {
  const token_t token = rot_token_lookup(rot, name);
  return token == RIG_CONF_END ? -RIG_EINVAL : rot_set_conf(rot, token, value.c_str());
}

}  // namespace

// The header declares kLinkOk without including hamlib; this stops the build if the two ever
// differ.
static_assert(kLinkOk == RIG_OK);

// Hamlib returns its codes negated, hence -rc. Success and plain refusals such as -RIG_EINVAL fall
// to the default, so a command the radio rejects does not cost the link.
bool LinkDown(int rc) {
  switch (-rc) {
    case RIG_ETIMEOUT:
    case RIG_EIO:
    case RIG_EPROTO:
    case RIG_ETRUNC:
    case RIG_BUSERROR:
    case RIG_BUSBUSY:
    case RIG_EINTERNAL: return true;
    default: return false;
  }
}

std::string TRigLink::Error(int code) {
  // rigerror2 gives the code's own text; rigerror adds hamlib's trace.
  const char* e = rigerror2(code);
  // A null text becomes an empty one, and trailing line ends are cut so the result fits in a
  // single line.
  std::string s = e ? e : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  // A code without a text still gives a non-empty message, which matters because Open's callers
  // read an empty text as success.
  if (s.empty()) s = "hamlib error " + std::to_string(code);
  return s;
}

std::string TRigLink::Open(const TLinkSettings& s, int timeoutMs) {
  Close();
  QuietHamlib();
  const int model = s.kind == TLinkKind::Network ? RIG_MODEL_NETRIGCTL : s.model;
  RIG* rig = rig_init(model);
  if (!rig) return "hamlib has no radio model " + std::to_string(model) + ".";
  SetRigConf(rig, "rig_pathname", s.kind == TLinkKind::Network ? s.address : s.device);
  if (s.kind == TLinkKind::Model) SetRigConf(rig, "serial_speed", std::to_string(s.speed));
  SetRigConf(rig, "timeout", std::to_string(timeoutMs));
  // Without retries a silent device holds the calling thread for one timeout, not several.
  SetRigConf(rig, "retry", "0");
  if (int rc = rig_open(rig); rc != RIG_OK) {
    // rig_ is not set yet, so Close would not find this handle; it has to be released here.
    rig_cleanup(rig);
    return Error(rc);
  }
  // Both members are set before the first read, because Checked looks at them.
  rig_ = rig;
  network_ = s.kind == TLinkKind::Network;
  // Reads go to the radio, not to hamlib's memory of what was last set: the
  // answer shown is what the radio holds.
  rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);
  const rig_caps* caps = rig->caps;
  // Split is preferred and needs both functions, one to switch split on and one to set its
  // frequency. The sub VFO serves only if the radio can tune a VFO by name and has that one.
  if (caps->set_split_freq && caps->set_split_vfo)
    uplink_ = TUplinkWay::Split;
  else if ((caps->targetable_vfo & RIG_TARGETABLE_FREQ) && (rig->state.vfo_list & RIG_VFO_SUB))
    uplink_ = TUplinkWay::SubVfo;
  else
    uplink_ = TUplinkWay::None;
  // Split has not been switched on in this session, whatever an earlier one did.
  splitOn_ = false;
  freq_t f = 0;
  const std::string name = std::string(caps->mfg_name) + " " + caps->model_name;
  // This read also tests the peer. Only an overlong reply fails the opening; after another error
  // the radio stays open and its answer is just the name.
  const int rc = Checked(rig_get_freq(rig, RIG_VFO_CURR, &f));
  if (rc == -RIG_ETRUNC) {
    Close();
    return kLineTooLong;
  }
  // For example, 145800000 Hz is shown as 145.800000 MHz.
  answer_ = rc == RIG_OK ? name + Format(", %.6f MHz", f / 1e6) : name;
  return "";
}

int TRigLink::Checked(int rc) const {
  return rig_ && network_ ? Overflowed(rig_->state.rigport.fd, rc) : rc;
}

void TRigLink::Close() {
  if (!rig_) return;
  rig_close(rig_);
  rig_cleanup(rig_);
  // Cleared so that a second Close, such as the destructor's, returns at once.
  rig_ = nullptr;
}

int TRigLink::SetDownlink(double hz) { return rig_ ? Checked(rig_set_freq(rig_, RIG_VFO_CURR, hz)) : -RIG_EINVAL; }

int TRigLink::SetUplink(double hz) {
  if (!rig_) return -RIG_EINVAL;
  switch (uplink_) {
    case TUplinkWay::Split:
      // Split is switched on once per session, by whichever of SetUplink and SetUplinkMode runs
      // first. If that fails the flag stays false and the next call tries again.
      if (!splitOn_) {
        if (int rc = Checked(rig_set_split_vfo(rig_, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_B)); rc != RIG_OK) return rc;
        splitOn_ = true;
      }
      return Checked(rig_set_split_freq(rig_, RIG_VFO_CURR, hz));
    case TUplinkWay::SubVfo: return Checked(rig_set_freq(rig_, RIG_VFO_SUB, hz));
    case TUplinkWay::None: break;
  }
  // With no way to the uplink nothing is sent and the call counts as done, so a downlink-only
  // radio raises no error.
  return RIG_OK;
}

namespace {
// An empty or unknown name gives RIG_MODE_NONE, which both mode setters refuse before anything is
// sent.
rmode_t ModeOf(const std::string& name) { return name.empty() ? RIG_MODE_NONE : rig_parse_mode(name.c_str()); }
}  // namespace

int TRigLink::SetDownlinkMode(const std::string& mode) {
  const rmode_t m = ModeOf(mode);
  if (!rig_ || m == RIG_MODE_NONE) return -RIG_EINVAL;
  // RIG_PASSBAND_NOCHANGE leaves the radio's filter width as it is.
  return Checked(rig_set_mode(rig_, RIG_VFO_CURR, m, RIG_PASSBAND_NOCHANGE));
}

int TRigLink::SetUplinkMode(const std::string& mode) {
  const rmode_t m = ModeOf(mode);
  if (!rig_ || m == RIG_MODE_NONE) return -RIG_EINVAL;
  switch (uplink_) {
    case TUplinkWay::Split:
      if (!splitOn_) {
        if (int rc = Checked(rig_set_split_vfo(rig_, RIG_VFO_CURR, RIG_SPLIT_ON, RIG_VFO_B)); rc != RIG_OK) return rc;
        splitOn_ = true;
      }
      return Checked(rig_set_split_mode(rig_, RIG_VFO_CURR, m, RIG_PASSBAND_NOCHANGE));
    case TUplinkWay::SubVfo: return Checked(rig_set_mode(rig_, RIG_VFO_SUB, m, RIG_PASSBAND_NOCHANGE));
    case TUplinkWay::None: break;
  }
  return RIG_OK;
}

int TRigLink::SetTone(double hz) {
  if (!rig_) return -RIG_EINVAL;
  // Hamlib counts CTCSS tones in tenths of a hertz.
  const tone_t tenths = static_cast<tone_t>(hz * 10 + 0.5);
  // The added half rounds to the nearest tenth: 88.5 Hz gives 885. The tone is set before the
  // function is switched on, so the radio does not start with an older one; for 0 only the
  // function is switched off.
  if (tenths > 0) {
    if (int rc = Checked(rig_set_ctcss_tone(rig_, RIG_VFO_CURR, tenths)); rc != RIG_OK) return rc;
  }
  return Checked(rig_set_func(rig_, RIG_VFO_CURR, RIG_FUNC_TONE, tenths > 0 ? 1 : 0));
}

int TRigLink::SetSatMode(bool on) {
  return rig_ ? Checked(rig_set_func(rig_, RIG_VFO_CURR, RIG_FUNC_SATMODE, on ? 1 : 0)) : -RIG_EINVAL;
}

int TRigLink::ReadDownlink(double& hz) {
  freq_t f = 0;
  const int rc = rig_ ? Checked(rig_get_freq(rig_, RIG_VFO_CURR, &f)) : -RIG_EINVAL;
  // Written even when the read failed, so rc has to be checked before hz is used.
  hz = f;
  return rc;
}

int TRigLink::ReadUplink(double& hz) {
  freq_t f = 0;
  // Stays the answer when the radio is closed or has no uplink way; hz is then 0.
  int rc = -RIG_ENAVAIL;
  if (rig_ && uplink_ == TUplinkWay::Split) rc = rig_get_split_freq(rig_, RIG_VFO_CURR, &f);
  if (rig_ && uplink_ == TUplinkWay::SubVfo) rc = rig_get_freq(rig_, RIG_VFO_SUB, &f);
  hz = f;
  return Checked(rc);
}

std::string TRotLink::Open(const TLinkSettings& s, int timeoutMs) {
  Close();
  QuietHamlib();
  const int model = s.kind == TLinkKind::Network ? ROT_MODEL_NETROTCTL : s.model;
  ROT* rot = rot_init(model);
  if (!rot) return "hamlib has no rotator model " + std::to_string(model) + ".";
  SetRotConf(rot, "rot_pathname", s.kind == TLinkKind::Network ? s.address : s.device);
  SetRotConf(rot, "timeout", std::to_string(timeoutMs));
  SetRotConf(rot, "retry", "0");
  if (int rc = rot_open(rot); rc != RIG_OK) {
    rot_cleanup(rot);
    return TRigLink::Error(rc);
  }
  rot_ = rot;
  network_ = s.kind == TLinkKind::Network;
  // No command is sent here: passing RIG_OK only checks what the peer left waiting after the
  // opening.
  if (Checked(RIG_OK) != RIG_OK) {
    Close();
    return kLineTooLong;
  }
  // Copied from the opened handle's state, so Limits() is meaningful only after a successful Open.
  limits_.minAz = rot->state.min_az;
  limits_.maxAz = rot->state.max_az;
  limits_.minEl = rot->state.min_el;
  limits_.maxEl = rot->state.max_el;
  // The range first: a narrow row (the text track window's) keeps it whole
  // and loses the model's name, which the settings show anyway.
  answer_ = Format("az %g..%g, el %g..%g", limits_.minAz, limits_.maxAz, limits_.minEl, limits_.maxEl) + " (" +
            rot->caps->mfg_name + " " + rot->caps->model_name + ")";
  return "";
}

void TRotLink::Close() {
  if (!rot_) return;
  rot_close(rot_);
  rot_cleanup(rot_);
  rot_ = nullptr;
}

int TRotLink::SetPosition(const TAim& aim) {
  return rot_ ? Checked(rot_set_position(rot_, static_cast<azimuth_t>(aim.azimuth),
                                        static_cast<elevation_t>(aim.elevation)))
              : -RIG_EINVAL;
}

int TRotLink::Checked(int rc) const {
  return rot_ && network_ ? Overflowed(rot_->state.rotport.fd, rc) : rc;
}

int TRotLink::ReadPosition(TAim& aim) {
  azimuth_t az = 0;
  elevation_t el = 0;
  const int rc = rot_ ? Checked(rot_get_position(rot_, &az, &el)) : -RIG_EINVAL;
  // On a closed link this sets the aim to 0, 0; the code tells that apart from a real position.
  aim = {az, el};
  return rc;
}
