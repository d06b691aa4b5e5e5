/*
 * Stores new values in Params and reports which parts really changed. Each setter gathers the bits
 * Assign returns and passes them to NotifyParamChange once, after its last field is stored, so
 * followers see the change complete. Followers enter a shared list when constructed and leave it
 * when destroyed.
 */
#include "store/paramchanges.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "store/params.h"

namespace {

// Built on first use, so a follower constructed during static initialisation of another file still
// finds a working list.
std::vector<TParamFollower*>& Followers() {
  static std::vector<TParamFollower*> followers;
  return followers;
}

// Returns part when the field changed and 0 when it did not, so callers can OR the results
// together. Both arguments must have the same type, hence the uint8_t casts at the calls.
template <class T>
unsigned Assign(T& field, const T& value, unsigned part) {
  if (field == value) return 0;
  field = value;
  return part;
}

}  // namespace

TParamFollower::TParamFollower(std::function<void(unsigned)> changed) : changed_(std::move(changed)) {
  Followers().push_back(this);
}

TParamFollower::~TParamFollower() {
  std::vector<TParamFollower*>& f = Followers();
  f.erase(std::remove(f.begin(), f.end(), this), f.end());
}

void NotifyParamChange(unsigned parts) {
  if (parts == 0) return;
  // A follower may end itself or another while it is told.
  const std::vector<TParamFollower*> now = Followers();
  // The loop runs over the copy because joining or leaving would upset iteration over the live
  // list. The fresh lookup skips followers destroyed since the copy was made; one that joins
  // meanwhile first hears of the next change.
  for (TParamFollower* follower : now) {
    const std::vector<TParamFollower*>& f = Followers();
    if (std::find(f.begin(), f.end(), follower) != f.end() && follower->changed_) follower->changed_(parts);
  }
}

void SetSystemChoices(const TSystemChoices& c) {
  unsigned parts = Assign(Params.MapPath, c.mapPath, kParamMapPath);
  // Four fields share the units bit: a new map path together with a new time zone gives 2 | 1 = 3.
  parts |= Assign(Params.DistKm, std::uint8_t(c.distKm ? 1 : 0), kParamUnits);
  parts |= Assign(Params.TimeUtc, std::uint8_t(c.timeUtc ? 1 : 0), kParamUnits);
  parts |= Assign(Params.DateFormat, c.dateFormat, kParamUnits);
  parts |= Assign(Params.TimeZoneHours, c.timeZoneHours, kParamUnits);
  NotifyParamChange(parts);
}

void SetMapPath(const std::string& path) { NotifyParamChange(Assign(Params.MapPath, path, kParamMapPath)); }

void SetSiteNames(const std::string& primary, const std::string& secondary) {
  unsigned parts = Assign(Params.PrimarySiteName, primary, kParamSites);
  parts |= Assign(Params.SecondarySiteName, secondary, kParamSites);
  NotifyParamChange(parts);
}

void SetPrimarySatName(const std::string& name) {
  NotifyParamChange(Assign(Params.PrimarySatName, name, kParamPrimarySat));
}

void SetTrackStart(double time, bool realTime) {
  unsigned parts = Assign(Params.TrackRealTime, std::uint8_t(realTime ? 1 : 0), kParamTrackTime);
  parts |= Assign(Params.TrackStartTime, time, kParamTrackTime);
  NotifyParamChange(parts);
}

void SetPredictSpan(double start, double stop, double resolution) {
  unsigned parts = Assign(Params.PredictStart, start, kParamPredictSpan);
  parts |= Assign(Params.PredictStop, stop, kParamPredictSpan);
  parts |= Assign(Params.PredictResolution, resolution, kParamPredictSpan);
  NotifyParamChange(parts);
}

void SetTrackRealTime(bool realTime) {
  NotifyParamChange(Assign(Params.TrackRealTime, std::uint8_t(realTime ? 1 : 0), kParamTrackTime));
}

void SetTrackInterval(double interval) {
  NotifyParamChange(Assign(Params.TrackInterval, interval, kParamTrackInterval));
}

void SetColors(const std::vector<TColorSetting>& colors) {
  unsigned parts = 0;
  // When a slot appears twice, the later colour stays.
  for (const TColorSetting& c : colors)
    if (c.slot >= 0 && c.slot < kColorSlots)
      parts |= Assign(Params.Colors[static_cast<std::size_t>(c.slot)], c.color, kParamColors);
  NotifyParamChange(parts);
}

void SetTrackMapName(const std::string& name) {
  NotifyParamChange(Assign(Params.TrackMapName, name, kParamTrackView));
}

void SetTrackChoice(std::uint8_t TParams::*choice, std::uint8_t value) {
  static constexpr std::uint8_t TParams::*kChoices[] = {
      &TParams::TrackFootprint, &TParams::TrackAltLine,   &TParams::TrackLosLine,    &TParams::TrackSpaceTrack,
      &TParams::TrackGroundTrack, &TParams::TrackMercator, &TParams::TrackSunOk,     &TParams::TrackSiteBoxOk,
      &TParams::TrackSatNamesOk, &TParams::TrackSiteNamesOk,
  };
  // A field outside the table is refused before anything is written, so TrackRealTime, which
  // reports under kParamTrackTime, cannot be changed under the wrong bit.
  if (std::find(std::begin(kChoices), std::end(kChoices), choice) == std::end(kChoices)) return;
  NotifyParamChange(Assign(Params.*choice, value, kParamTrackView));
}

// Compares nothing, so the new record must already be in place; ApplyParamRead calls this last,
// once the active-name lists are refilled.
void ParamsReplaced() { NotifyParamChange(kParamAll); }
