#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/params.h"

// Changes to the program's parameter record (Params) go through these
// functions. Each tells the views that follow the record which parts
// changed (nothing is told when the values stay as they were), so a view
// keeps up with the settings without reading a global flag of its own.
enum TParamPart : unsigned {
  kParamUnits = 1u << 0,        // distance units, UTC or local time, date format, time zone
  kParamMapPath = 1u << 1,
  kParamSites = 1u << 2,        // primary and secondary site names
  kParamPrimarySat = 1u << 3,
  kParamTrackTime = 1u << 4,    // the text track window's start time and real-time choice
  kParamPredictSpan = 1u << 5,  // the scan's start, stop and resolution
  kParamTrackInterval = 1u << 6,  // the step of the text track window and the track screen
  kParamColors = 1u << 7,         // the track screen's colours
  kParamTrackView = 1u << 8,      // the track screen's map, projection, site box and what it draws
  kParamAll = ~0u,              // the record was read or made anew
};

// System Configuration's choices.
struct TSystemChoices {
  std::string mapPath;
  bool distKm = true;
  bool timeUtc = true;
  std::int16_t dateFormat = 0;
  std::int32_t timeZoneHours = 0;
};

void SetSystemChoices(const TSystemChoices& c);
void SetMapPath(const std::string& path);
void SetSiteNames(const std::string& primary, const std::string& secondary);
void SetPrimarySatName(const std::string& name);
void SetTrackStart(double time, bool realTime);
void SetPredictSpan(double start, double stop, double resolution);
void SetTrackRealTime(bool realTime);
void SetTrackInterval(double interval);

// Colours of the track screen by slot (kFrameColor, ...); a slot out of
// range is left out.
struct TColorSetting {
  int slot;
  std::int32_t color;
};
void SetColors(const std::vector<TColorSetting>& colors);

void SetTrackMapName(const std::string& name);
// One of the track screen's view choices, named by its field: a display
// mode (TrackFootprint, TrackAltLine, TrackLosLine, TrackSpaceTrack,
// TrackGroundTrack) or a switch (TrackMercator, TrackSunOk, TrackSiteBoxOk,
// TrackSatNamesOk, TrackSiteNamesOk). Any other field is not the track
// screen's to change here and is left as it is.
void SetTrackChoice(std::uint8_t TParams::*choice, std::uint8_t value);
// Tells the followers that the record changed as a whole (a parameter file
// read, the defaults set).
void ParamsReplaced();

// A view follows the record while it holds one of these; the function gets
// the TParamPart bits of each change.
class TParamFollower {
public:
  explicit TParamFollower(std::function<void(unsigned parts)> changed);
  ~TParamFollower();
  TParamFollower(const TParamFollower&) = delete;
  TParamFollower& operator=(const TParamFollower&) = delete;

private:
  friend void NotifyParamChange(unsigned parts);
  std::function<void(unsigned)> changed_;
};

// Tells every follower; parts 0 tells no one.
void NotifyParamChange(unsigned parts);
