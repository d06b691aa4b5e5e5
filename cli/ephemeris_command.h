#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `ephemeris SAT [--site NAME] [--from T] [--to T] [--step SECONDS]
// [--format text|csv|json] [--model M]`: per step what the text track window
// shows for the satellite and the site, by the text tracker itself. Throws
// TUsageError and TDataError.
int RunEphemerisCommand(const std::vector<std::string>& args, std::ostream& out);
