#pragma once

#include <string>

#include "radio/radio_settings.h"
#include "radio/rotator_path.h"

struct s_rig;
struct s_rot;

// What the links' calls return when they went through; anything else is a
// negative hamlib code.
inline constexpr int kLinkOk = 0;

// Codes after which a link cannot be trusted: it is closed and tried again.
bool LinkDown(int rc);

// How the uplink reaches a radio: its split transmit VFO, a sub VFO it can
// tune directly, or not at all.
enum class TUplinkWay { None, Split, SubVfo };

// One open radio. Hamlib handles are not shared between threads: a link is
// used from one thread only.
class TRigLink {
public:
  TRigLink() = default;
  TRigLink(const TRigLink&) = delete;
  TRigLink& operator=(const TRigLink&) = delete;
  ~TRigLink() { Close(); }

  // Opens the radio with short timeouts; an empty text, or hamlib's error.
  std::string Open(const TLinkSettings& settings, int timeoutMs);
  void Close();
  bool IsOpen() const { return rig_ != nullptr; }

  // 0 or a negative hamlib code; Error() gives its text.
  int SetDownlink(double hz);
  int SetUplink(double hz);
  // A mode by hamlib's name ("FM", "USB", "PKTFM", ...), on the downlink
  // VFO or the uplink's way; an unknown name is refused.
  int SetDownlinkMode(const std::string& mode);
  int SetUplinkMode(const std::string& mode);
  // The CTCSS tone of the transmitter, Hz; 0 switches the tone off.
  int SetTone(double hz);
  // Hamlib's SATMODE function, for radios that want it before split work.
  int SetSatMode(bool on);
  int ReadDownlink(double& hz);
  int ReadUplink(double& hz);
  TUplinkWay Uplink() const { return uplink_; }
  // For a radio that refuses the way its capabilities promised: from now on
  // it gets the downlink only.
  void DropUplink() { uplink_ = TUplinkWay::None; }
  // What the radio said when it opened.
  const std::string& Answer() const { return answer_; }
  static std::string Error(int code);

private:
  // rc, or -RIG_ETRUNC when a network peer sent more than any reply.
  int Checked(int rc) const;

  s_rig* rig_ = nullptr;
  bool network_ = false;
  TUplinkWay uplink_ = TUplinkWay::None;
  bool splitOn_ = false;
  std::string answer_;
};

class TRotLink {
public:
  TRotLink() = default;
  TRotLink(const TRotLink&) = delete;
  TRotLink& operator=(const TRotLink&) = delete;
  ~TRotLink() { Close(); }

  std::string Open(const TLinkSettings& settings, int timeoutMs);
  void Close();
  bool IsOpen() const { return rot_ != nullptr; }

  int SetPosition(const TAim& aim);
  int ReadPosition(TAim& aim);
  // The azimuth and elevation range the rotator reported.
  const TRotatorLimits& Limits() const { return limits_; }
  // Its range and model, as "az -180..180, el 0..90 (Hamlib Dummy)".
  const std::string& Answer() const { return answer_; }

private:
  int Checked(int rc) const;

  s_rot* rot_ = nullptr;
  bool network_ = false;
  TRotatorLimits limits_;
  std::string answer_;
};
