/*
 * Builds satellites and sites whose geometry is known and captures what a scan hands on, so that
 * tests can compare scans bit for bit. Element sets go through StateAt to a position, from which
 * SiteUnder places a site. ReferenceScan works out passes one step at a time and TCollect gathers
 * those of the core; both give TFoundPass lists, which ExpectSamePasses compares. TRecordDisplay,
 * MasterOf and ScanActiveOf do the same service for whole scan jobs run from a satellite list.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "platform/tv/bufstream.h"
#include "scan/runscan.h"
#include "store/satcollection.h"
#include "store/satdb.h"
#include "store/site.h"
#include "tests/support/element_set.h"
#include "tests/support/scratch_dir.h"

namespace scantest {

// 2024-03-01 00:00 UTC.
inline constexpr double kEpoch = 19783.0;
// Times are counted in days, so a span in minutes is multiplied by this: 360 minutes give 0.25.
inline constexpr double kMinute = 1.0 / 1440;

// Only the inclination is in degrees. Node, perigee and anomaly are handed on as they come, and
// callers give them in radians. The epoch is fixed at kEpoch for each set.
inline TSatElements Elements(const std::string& name, double ecc, double meanMotion, double inclDeg, double node,
                             double perigee, double anomaly, double decay) {
  return owttest::ElementSet({.name = name, .epoch = kEpoch, .inclinationDeg = inclDeg, .node = node,
                              .eccentricity = ecc, .perigee = perigee, .anomaly = anomaly,
                              .meanMotion = meanMotion, .decay = decay, .revolution = 1234});
}

// A low orbit with decay, a high eccentric one, a geostationary one and a
// polar one without decay.
inline std::vector<TSatElements> MixedSatellites() {
  // Tests pick from this list by index, 0 for the low orbit and 2 for the stationary one, so the
  // order must stay.
  return {Elements("LOWORBIT", 0.0005, 15.5, 51.6, 1.1, 2.2, 0.4, 2.3e-4),
          Elements("ELLIPSE", 0.72, 2.006, 63.4, 4.0, 4.7, 5.9, -1e-6),
          Elements("STATIONARY", 0.0002, 1.0027, 0.05, 0.3, 0.1, 2.0, 0),
          Elements("POLAR", 0.001, 14.2, 98.7, 5.5, 0.5, 3.3, 0)};
}

inline TSatState StateAt(const TSatElements& e, double t) {
  TSatState st = SolveKepler(UpdateElements(t, e));
  ComputeHeading(st);
  return st;
}

// A site at height 0 straight under the satellite at t.
inline TSite SiteUnder(const std::string& name, const TSatElements& e, double t, double minElevationDeg) {
  // The geodetic vector holds latitude in x and longitude in y, both in radians. Its height is
  // replaced by 0, which puts the site on the ground.
  TVector g = FixedToGeodetic(StateAt(e, t).FixedPos);
  return TSite(name, {g.x, g.y, 0}, minElevationDeg * kDegToRad, false);
}

// North and east are positive, so Quito is -0.2, -78.5. The height is fixed at 0.1, not 0 as in
// SiteUnder.
inline TSite SiteAt(const std::string& name, double latDeg, double lonDeg, double minElevationDeg) {
  return TSite(name, {latDeg * kDegToRad, lonDeg * kDegToRad, 0.1}, minElevationDeg * kDegToRad, false);
}

// Stricter than == in one way and looser in another: 0.0 and -0.0 differ, while a NaN equals a NaN
// with the same bits.
inline bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
inline bool SameBits(const TVector& a, const TVector& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(const TSatState& a, const TSatState& b) {
  return SameBits(a.FixedPos, b.FixedPos) && SameBits(a.Pos, b.Pos) && SameBits(a.Vel, b.Vel) &&
         SameBits(a.Heading, b.Heading) && SameBits(a.Time, b.Time);
}
inline bool SameBits(const TSatElements& a, const TSatElements& b) {
  return a.Name == b.Name && a.Catalog == b.Catalog && SameBits(a.Epoch, b.Epoch) &&
         SameBits(a.Inclination, b.Inclination) && SameBits(a.AscNode, b.AscNode) &&
         SameBits(a.Eccentricity, b.Eccentricity) && SameBits(a.ArgPerigee, b.ArgPerigee) &&
         SameBits(a.MeanAnomaly, b.MeanAnomaly) && SameBits(a.MeanMotion, b.MeanMotion) &&
         SameBits(a.Decay, b.Decay) && SameBits(a.Revolution, b.Revolution);
}

// The satellite is an index into the list that was scanned. ExpectSamePasses leaves it out of its
// comparison.
struct TFoundPass {
  int satellite = 0;
  TPass pass;
  std::string line;
};

// The scan done the plain way: every step from scratch, every site through
// LookVector and LookAngles.
inline std::vector<TFoundPass> ReferenceScan(const std::vector<TSatElements>& sats, const TScanSites& sites,
                                             const TScanSpan& span, const TTimeStyle& style) {
  std::vector<TFoundPass> found;
  // A missing site counts as seeing the satellite, so with one site the other never blocks a pass,
  // and with none each step is in view. An elevation equal to the minimum is in view.
  auto sees = [](const TSite* site, const TSatState& st) {
    return site == nullptr || LookAngles(LookVector(site->FixedPos, st.FixedPos)).elevation >= site->MinElevation;
  };
  for (int i = 0; i < static_cast<int>(sats.size()); ++i) {
    const TSatElements& src = sats[static_cast<std::size_t>(i)];
    TFoundPass cur;
    cur.satellite = i;
    cur.pass.name = src.Name.Str();
    // Only the points are cleared after the copy. Name and satellite carry over to the next pass,
    // whose first point overwrites the elements.
    auto store = [&] {
      cur.line = FormatPassLine(cur.pass, sites, style);
      found.push_back(cur);
      cur.pass.points.clear();
    };
    double t = span.start;
    for (;;) {
      TSatElements adv = UpdateElements(t, src);
      TSatState st = SolveKepler(adv);
      ComputeHeading(st);
      bool visible = sees(sites.primary, st) && sees(sites.secondary, st);
      if (visible) {
        // The elements kept are those advanced to the first visible step, not the source set.
        if (cur.pass.points.empty()) cur.pass.elements = adv;
        cur.pass.points.push_back(st);
      }
      // Time grows by repeated addition. Working it out as start plus k times the resolution could
      // round differently and break the comparison by bits.
      t += span.resolution;
      // A pass closes at the first unseen step or when it is full. Of 40000 visible steps the
      // first 32767 make one pass, and the other 7233 start the next without a gap.
      if ((!visible && !cur.pass.points.empty()) || cur.pass.points.size() == kMaxPassPoints) store();
      // Tested after the step, so a stop before the start still gives one step. The negated form
      // also ends the loop when the stop is NaN.
      if (!(t <= span.stop)) {
        if (!cur.pass.points.empty()) store();
        break;
      }
    }
  }
  return found;
}

// Keeps what the core hands on; stops when told to at a given call.
class TCollect : public TScanReceiver {
public:
  // The call does not name the satellite, so the index comes from the latest Progress call.
  bool StorePass(const TPass& pass, const std::string& line, std::string&) override {
    found.push_back({progressSatellite, pass, line});
    return true;
  }
  bool Progress(int satellite, double t, bool visible) override {
    progressSatellite = satellite;
    lastT = t;
    lastVisible = visible;
    ++calls;
    // Zero means never stop. The call is counted before the test, so stopAtCall = 1 stops at the
    // very first one.
    return stopAtCall > 0 && calls >= stopAtCall;
  }
  std::vector<TFoundPass> found;
  int progressSatellite = 0;
  double lastT = 0;
  bool lastVisible = false;
  long calls = 0;
  long stopAtCall = 0;
};

// A failed ASSERT leaves only this function; the calling test goes on.
inline void ExpectSamePasses(const std::vector<TFoundPass>& want, const std::vector<TFoundPass>& got) {
  ASSERT_EQ(want.size(), got.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("pass " + std::to_string(i));
    const TPass& a = want[i].pass;
    const TPass& b = got[i].pass;
    EXPECT_EQ(a.name, b.name);
    EXPECT_TRUE(SameBits(a.elements, b.elements));
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t k = 0; k < a.points.size(); ++k)
      ASSERT_TRUE(SameBits(a.points[k], b.points[k])) << "point " << k;
    EXPECT_EQ(want[i].line, got[i].line);
  }
}

// What a scan shows, kept.
class TRecordDisplay : public TScanDisplay {
public:
  void ShowProgress(const std::string& line) override { progress.push_back(line); }
  // Calls are counted only while escAtCall is positive. With 3, the third call and those after it
  // report Esc.
  bool EscPressed() override { return escAtCall > 0 && ++escCalls >= escAtCall; }
  void ListChanged(int count, int focus) override {
    lastCount = count;
    lastFocus = focus;
  }
  // Warnings and information share one list, which keeps their order; lines "a" and "b" become
  // "W:a|b".
  void Warning(const std::vector<std::string>& lines) override { messages.push_back("W:" + Join(lines)); }
  void Information(const std::vector<std::string>& lines) override { messages.push_back("I:" + Join(lines)); }

  // The bar is added only once there is text, so empty lines at the front leave no trace.
  static std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : "|") + l;
    return s;
  }

  std::vector<std::string> progress, messages;
  // -1 shows that ListChanged has not been called.
  int lastCount = -1, lastFocus = -1;
  long escAtCall = 0, escCalls = 0;
};

// A master list holding the satellites, all active unless told otherwise.
inline std::unique_ptr<TSatCollection> MasterOf(const std::vector<TSatElements>& sats,
                                                const std::vector<bool>& active = {}) {
  auto list = std::make_unique<TSatCollection>(10, 10);
  // An empty active list means all. Otherwise it needs an entry for each satellite, because
  // active[i] is not range checked.
  for (std::size_t i = 0; i < sats.size(); ++i)
    list->Insert(new TSatellite(sats[i], 0, 0, active.empty() ? true : active[i]));
  return list;
}

// The job scans the active satellites of the list, or none without one.
inline void ScanActiveOf(TScanJob& job, const TSatCollection* list) {
  // Cleared first, so that a null list leaves the job with no satellites from an earlier call.
  job.satellites.clear();
  job.listGoesOn = false;
  if (list != nullptr) SetScanSatellites(job, *list, ActiveSatellites(*list, tv::TStringCollection(1, 1)));
}

// The satellites in the order of a master list: by name.
inline std::vector<TSatElements> InMasterOrder(std::vector<TSatElements> sats) {
  // The sort is not stable: satellites with equal names may come out in either order.
  std::sort(sats.begin(), sats.end(), [](const TSatElements& a, const TSatElements& b) { return a.Name.View() < b.Name.View(); });
  return sats;
}

// Each test in a fresh, empty working directory.
class TScanDirTest : public ::testing::Test {
protected:
  // Runs before each test, so the registration is repeated within one process.
  void SetUp() override { RegisterPassType(); }
  static std::string Read(const std::string& f) { return owttest::ReadFile(f); }

  owttest::TScratchDir scratch_{"owt_scan"};
};

}  // namespace scantest
