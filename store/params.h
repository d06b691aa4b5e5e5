#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tv/stringcollection.h"
#include "store/listlimit.h"

// Display modes of the five track display-mode fields.
enum : std::uint8_t { kModeCont = 0, kModeSingle = 1, kModeCvis = 2, kModeSvis = 3, kModeOff = 4 };

inline constexpr int kColorSlots = 26;
// Longest text a parameter field holds.
inline constexpr std::size_t kMaxParamText = 255;

// The user's settings: everything tuned between runs that is not in the
// satellite and site databases. Text fields hold up to 255 characters.
struct TParams {
  std::string MapPath;
  std::uint8_t DistKm = 1;
  std::uint8_t TimeUtc = 1;
  std::int32_t TimeZoneHours = 0;
  std::int16_t DateFormat = 0;
  std::string PrimarySiteName;
  std::string SecondarySiteName;
  std::string PrimarySatName;
  std::string TrackMapName;
  double TrackStartTime = 0;
  double TrackViewLat = 0;
  double TrackViewLon = 0;
  double TrackViewDist = 0;
  std::int32_t TrackOffsetX = 0;
  std::int32_t TrackOffsetY = 0;
  double TrackInterval = 0;  // days
  std::uint8_t TrackFootprint = kModeOff;
  std::uint8_t TrackAltLine = kModeSingle;
  std::uint8_t TrackGroundTrack = kModeOff;
  std::uint8_t TrackSpaceTrack = kModeCont;
  std::uint8_t TrackLosLine = kModeSingle;
  std::uint8_t TrackSunOk = 1;
  std::uint8_t TrackMercator = 0;
  std::uint8_t TrackRealTime = 0;
  std::uint8_t TrackSiteBoxOk = 1;
  std::uint8_t TrackSatNamesOk = 1;
  std::uint8_t TrackSiteNamesOk = 1;
  double PredictResolution = 0;  // days
  double PredictStart = 0;
  double PredictStop = 0;
  std::array<std::int32_t, kColorSlots> Colors{};

  friend bool operator==(const TParams&, const TParams&) = default;
};

// Colour slots by their keys (slot 19 has none; 20 is read, never written).
enum : int {
  kFrameColor = 0, kFrameTitleColor, kHelpBoxColor, kHelpTextColor, kHelpHighlightColor,
  kTrackSiteBoxColor, kTrackSiteBoxLineColor, kTrackSiteBoxRingColor, kTrackSiteCircleDayColor,
  kTrackSiteCircleNiteColor, kTrackTimeBoxColor, kTrackTimeBoxLabelColor, kTrackTimeBoxHiliteColor,
  kTrackTimeBoxTextColor, kTrackPrimarySiteColor, kTrackSecondarySiteColor, kTrackSatNameColor,
  kTrackSiteNameColor, kTrackSunColor, kTrackMapBackColor, kTrackSpaceColor, kTrackAltLineColor,
  kTrackLosLineColor, kTrackSpacePointColor, kTrackGroundPointColor, kTrackFootprintColor,
};

// The program's parameter record, the active-name lists it owns (sorted,
// no duplicates, capacity kListLimit, growth 1) and the parameter file in use.
extern TParams Params;
extern tv::TStringCollection ActiveSatNames;
extern tv::TStringCollection ActiveSiteNames;
extern std::string CurrentParamFile;

inline constexpr const char* kDefaultParamFile = "DEFAULT.PRM";

// Fills the record with the defaults (the name lists and dos::ZoneOffset stay).
void NewParams(TParams& p);

// What reading a parameter file gives: the record as the file leaves it and
// what the file says beyond the record (the active names, sorted and each
// once, at most kListLimit a list; the zone offset of a TIMEZONE line). Reading
// changes nothing else; ApplyParamRead is the one place that does.
struct TParamRead {
  TParams params;
  std::vector<std::string> activeSats;
  std::vector<std::string> activeSites;
  std::optional<std::int32_t> zoneOffset;  // seconds west of Greenwich
};

// Applies one line of a parameter file; false when its value is rejected
// (the field keeps its value). Lines without "=" are rejected.
bool ParseParamLine(TParamRead& r, const std::string& line);

// True when the line's key, before its "=", is one the parameter file
// knows.
bool IsParamKeyLine(const std::string& line);

// Reads a parameter file over the values of `over`; nothing when it cannot
// be opened.
std::optional<TParamRead> LoadParamFile(const TParams& over, const std::string& name);
// Makes what was read the program's: the record, the zone offset, both name
// lists (replaced), and the master lists' active marks (cleared, for the
// lists to mark again).
void ApplyParamRead(TParams& p, const TParamRead& r);
// LoadParamFile over p, then ApplyParamRead; false when it cannot be opened
// (nothing changes then).
bool ReadParamFile(TParams& p, const std::string& name);

// Writes every value; false when the file cannot be written, in which case
// an existing file stays as it was and dosError receives the DOS code.
bool WriteParamFile(const TParams& p, const std::string& name, int* dosError = nullptr);

// The display mode words "CONT", "SINGLE", "CVIS", "SVIS", "OFF".
const char* ModeWord(std::uint8_t mode);
