// Any .prm file must read without harm, leave values the rest of the
// program can use, and write out a file that reads back the same.
#include <cmath>
#include <cstdlib>

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzdir.h"
#include "platform/dos/clock.h"
#include "orbit/timebase.h"
#include "store/store.h"

namespace {

// Besides p this reads the global name lists ActiveSatNames and ActiveSiteNames, so it speaks for
// the latest read and belongs right after it.
void CheckParams(const TParams& p) {
  for (const std::string* s : {&p.MapPath, &p.PrimarySiteName, &p.SecondarySiteName, &p.PrimarySatName,
                               &p.TrackMapName})
    Check(s->size() <= kMaxParamText);
  for (double v : {p.TrackStartTime, p.TrackViewLat, p.TrackViewLon, p.TrackViewDist, p.TrackInterval,
                   p.PredictResolution, p.PredictStart, p.PredictStop})
    Check(std::isfinite(v));
  Check(p.PredictResolution >= 0 && p.DateFormat >= 0 && p.DateFormat <= 2);
  for (std::uint8_t m : {p.TrackFootprint, p.TrackAltLine, p.TrackGroundTrack, p.TrackSpaceTrack, p.TrackLosLine})
    Check(m <= kModeOff);
  for (std::int32_t c : p.Colors) Check(c >= 0 && c <= 15);
  Check(ActiveSatNames.Count() <= kListLimit && ActiveSiteNames.Count() <= kListLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Both are static: they are made on the first input and stay in place for the later ones, so
  // each run in the process reads the same fixed time.
  static dos::TFixedClock clock(864000000);
  static dos::TScopedClock scoped(clock);
  WriteInput("fuzz.prm", data, size);
  // A process-wide value, set again for each input so that a result does not hang on the input
  // before it.
  dos::ZoneOffset = 0;
  TParams p;
  NewParams(p);
  Check(ReadParamFile(p, "fuzz.prm"));
  CheckParams(p);
  Check(WriteParamFile(p, "copy.prm"));
  // q starts from fresh defaults, not from p, so a value missing from copy.prm cannot match by
  // having been carried over.
  TParams q;
  NewParams(q);
  Check(ReadParamFile(q, "copy.prm"));
  CheckParams(q);
  Check(q.DistKm == p.DistKm && q.TrackFootprint == p.TrackFootprint && q.TimeZoneHours == p.TimeZoneHours);
  return 0;
}
