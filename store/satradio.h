#pragma once

#include <string>

class TExtSettings;

// What the station keeps for one satellite's radio, by full catalog number,
// in orbwatch.ini ("SAT<n>_TRANSMITTER", "_TONE", "_DOWN_OFFSET",
// "_UP_OFFSET", "_POINT"): the transmitter chosen, a CTCSS tone the user
// gives (over the record's), the satellite's frequency error on each link,
// and the point of a linear transponder's passband the user tuned.
struct TSatRadio {
  std::string transmitter;  // uuid; empty for none chosen
  double tone = 0;          // Hz; 0 takes the record's
  double downOffset = 0;    // Hz, added to the downlink as published
  double upOffset = 0;      // Hz, added to the uplink
  double point = 0;         // Hz, downlink at the satellite; 0 for the passband's middle

  friend bool operator==(const TSatRadio&, const TSatRadio&) = default;
};

TSatRadio ReadSatRadio(const TExtSettings& ini, long catalogNumber);
// Writes what differs from the defaults and removes the rest, so a
// satellite without settings leaves no lines.
void WriteSatRadio(TExtSettings& ini, long catalogNumber, const TSatRadio& radio);
