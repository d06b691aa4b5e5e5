#pragma once

#include <limits>
#include <string>

#include "radio/doppler.h"
#include "radio/rotator_path.h"

class TExtSettings;

// How a radio or rotator is reached.
enum class TLinkKind { None = 0, Model = 1, Network = 2 };

struct TLinkSettings {
  TLinkKind kind = TLinkKind::None;
  int model = 0;            // hamlib model number, for kind Model
  std::string device;       // serial device path, for kind Model
  int speed = 9600;         // serial speed, radio only
  std::string address;      // host:port of the daemon, for kind Network
};

// A typed rotator limit the station left empty.
inline constexpr double kNoLimit = std::numeric_limits<double>::quiet_NaN();

struct TRadioSettings {
  TLinkSettings radio;
  TLinkSettings rotator;
  TTuningPlan tuning;
  double interval = 1;      // seconds between updates (0.1 at least)
  TDopplerLinks doppler = TDopplerLinks::Both;  // which links get the shift
  bool satMode = false;     // switch on the radio's satellite mode (hamlib SATMODE) when it opens
  double freqStep = 10;     // Hz: smaller changes are not sent
  double angleStep = 1;     // degrees
  double leadMinutes = 2;   // before a rise, turn to its azimuth this early
  TAim park;
  double turnRate = kDefaultTurnRate;  // the rotator's degrees a second, for unwinds
  // Limits the station typed (NaN for none): they narrow what the rotator
  // reports, never widen it.
  TRotatorLimits typedLimits{kNoLimit, kNoLimit, kNoLimit, kNoLimit};
};

inline constexpr const char* kDefaultRigAddress = "127.0.0.1:4532";
inline constexpr const char* kDefaultRotAddress = "127.0.0.1:4533";

TRadioSettings ReadRadioSettings(const TExtSettings& ini);
void WriteRadioSettings(const TRadioSettings& s, TExtSettings& ini);

// Splits "host:port"; false with a message when the port is not 1..65535 or
// the host is missing.
bool SplitAddress(const std::string& address, std::string& host, int& port, std::string& error);

// The first thing wrong with the settings, or an empty text: a port out of
// range, a model hamlib does not know, a serial device that does not exist,
// a speed, interval or step that makes no sense.
std::string CheckRadioSettings(const TRadioSettings& s);
