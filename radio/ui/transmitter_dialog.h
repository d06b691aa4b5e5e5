#pragma once

#include <cstdint>

class TSatellite;

// The command of the Transmitter buttons of the satellite editor and the
// text track window.
inline constexpr std::uint16_t cmChooseTransmitter = 3420;

// The satellite's transmitters in a list (description, mode, downlink,
// uplink, inverting mark; dead ones last) to choose one from. The choice
// sets the satellite's two frequencies by the radio settings' mapping and
// is kept in orbwatch.ini; true when one was chosen. A satellite with none
// gets a message.
bool ChooseTransmitterDialog(TSatellite& sat, std::uint16_t helpCtx);
