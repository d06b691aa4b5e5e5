#pragma once

#include <string>

#include "texttrack/track_readout.h"

class TSite;

// The value texts of the text track window, as FormatReal makes them, in
// km or miles by the distance setting.

struct TSatTexts {
  std::string latitude, longitude, altitude, phase, inSun;
};

struct TSiteTexts {
  std::string azimuth, elevation, range, rangeRate, freq1, freq2, inSun;
};

// "+HH:MM:SS" or "-HH:MM:SS" of a signed interval in days (hours within a day).
std::string IntervalText(double interval);
// Date and time texts of UTC day number t, in the time base of the settings.
void TrackDateTime(double t, bool timeUtc, int dateFormat, std::string& date, std::string& time);
// "Lat: ... Lon: ... Ht [M]:..." of a site, or the blank form for none.
std::string SitePositionLine(const TSite* site, bool km);

TSatTexts SatTexts(const TSatReadout& r, bool km);
TSiteTexts SiteTexts(const TSiteReadout& r, bool km);
// What the fields show before the first refresh: zeros, blank sunlight.
TSatTexts InitialSatTexts(bool km);
TSiteTexts InitialSiteTexts(bool km);

// " YES" or " NO ".
const char* SunText(bool sunlit);
