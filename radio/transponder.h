#pragma once

#include <string>

struct TTransmitter;

// A transmitter as the radio works it: its links at the satellite, the
// transponder's mapping from a downlink point to its uplink, and the radio
// modes. Pure, std only.

// Which links get the Doppler shift: both, or one of them (a station that
// corrects the other by ear, or whose radio tunes one VFO only).
enum class TDopplerLinks { Both = 0, Downlink = 1, Uplink = 2 };

struct TLinkPlan {
  bool linear = false;   // a passband on both links: the point moves in it
  bool invert = false;
  double downLow = 0, downHigh = 0;  // Hz at the satellite; high 0 for one frequency
  double upLow = 0, upHigh = 0;
  std::string downMode, upMode;  // hamlib's names; empty sends none
  double tone = 0;               // CTCSS on the uplink, Hz; 0 for none
};

// The plan of a published record, with the user's tone over the record's.
TLinkPlan LinkPlanOf(const TTransmitter& t, double userTone);

// The uplink at the satellite that lands on `down` in the passband:
// inverting, up + down stays upLow + downHigh; otherwise up − down stays
// upLow − downLow.
double UplinkFor(const TLinkPlan& plan, double down);
// The downlink point brought within the passband (its middle for 0).
double PointWithin(const TLinkPlan& plan, double down);

// Hamlib's name for a published mode (FM, AM, USB, LSB, CW, and the data
// modes PKTFM, PKTUSB); empty where the radio is better left as it is.
std::string RadioMode(const std::string& published);
// The other sideband, for the uplink of an inverting transponder.
std::string OppositeSideband(const std::string& mode);
