#pragma once

#include <string>

#include "radio/doppler.h"
#include "radio/transponder.h"
#include "store/satradio.h"

class TExtSettings;
class TSatCollection;
class TSatellite;
class TTransmitterTable;
struct TTransmitter;

// Choosing one of a satellite's transmitters: it sets the satellite's
// Frequency 1 and Frequency 2 as the radio settings map them (a source of
// None leaves that frequency alone; a link the transmitter lacks becomes 0),
// in the settings' unit, and is kept in orbwatch.ini for the mode and tone.
// A transponder sets its passband's middle, or the user's point.
void ChooseTransmitter(TSatellite& sat, const TTransmitter& t, const TTuningPlan& plan, TExtSettings& ini);

// Gives every satellite of the list that has neither frequency nor a choice
// its first active transmitter; returns how many got one.
int ChooseMissingTransmitters(TSatCollection& list, const TTransmitterTable& table, const TTuningPlan& plan,
                              TExtSettings& ini);

// A transmitter's line in a list: description, mode, downlink and uplink
// in MHz (a passband as low-high), "inv" for an inverting transponder, and
// "dead" for one not in service.
std::string TransmitterLine(const TTransmitter& t, int width);

// What the radio works for a satellite: the chosen transmitter's links and
// modes, and the station's settings for it.
struct TSatWork {
  bool chosen = false;  // a transmitter is chosen and still in the table
  TLinkPlan plan;
  TSatRadio radio;
  long catalogNumber = 0;
};
TSatWork SatWork(const TSatellite& sat, const TTransmitterTable& table, const TExtSettings* ini);
