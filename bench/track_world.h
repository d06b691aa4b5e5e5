#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>

#include "platform/dos/clock.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

// The program's lists as the track screen benchmarks want them: empty
// master and active lists, and `satellites` low satellites in planes spread
// over the sky, all active, at the track start time.
inline void FillTrackSatellites(int satellites) {
  constexpr double kRad = std::numbers::pi / 180;
  MasterSatList = std::make_unique<TSatCollection>(200, 10, true);
  ActiveSatList = std::make_unique<TSatCollection>(200, 10, false);
  MasterSiteList = std::make_unique<TSiteCollection>(10, 10, true);
  ActiveSiteList = std::make_unique<TSiteCollection>(10, 10, false);
  ActiveSatNames.FreeAll();
  ActiveSiteNames.FreeAll();
  for (int i = 0; i < satellites; ++i) {
    TSatElements e;
    std::string name = "SAT " + std::to_string(1000 + i);
    e.Name = name;
    e.Catalog = "1";
    e.Epoch = Params.TrackStartTime;
    e.Inclination = (20 + (i * 37) % 80) * kRad;
    e.AscNode = (i * 53 % 360) * kRad;
    e.Eccentricity = 0.001;
    e.MeanAnomaly = (i * 97 % 360) * kRad;
    e.MeanMotion = 12 + (i % 4);
    MasterSatList->Insert(new TSatellite(e, 0, 0, false));
    ActiveSatNames.InsertStr(name);
  }
}

// The program's clock for a benchmark that tracks in real time: running on
// from the day number (UTC) its satellites' sets are of, so no run depends on
// the host's date or stops at an old-set box.
inline dos::TUserClock BenchClockAt(double day) {
  const auto ms = static_cast<std::int64_t>(std::llround(day * 86400000.0));
  return dos::TUserClock(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)), false);
}
