#pragma once
// A track screen's world for tests: the shipped maps, a few satellites and
// sites in the test's own master lists, and the program's parameter record
// (what the screen changes goes there, through the store's setters) at its
// defaults with a fixed start time, given back as it was afterwards.
#include <memory>
#include <numbers>
#include <string>

#include "graphics/globelist.h"
#include "graphics/satname.h"
#include "graphics/trackinputs.h"
#include "platform/dos/clock.h"
#include "orbit/observer.h"
#include "platform/dos/path.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "tests/graphics/screen.h"

inline constexpr double kDeg = std::numbers::pi / 180;
// 2024-03-20 12:00:00 UTC.
inline constexpr double kStartTime = 19802.5;

class TrackTest : public GraphicsTest {
 protected:
  void SetUp() override {
    saved_ = Params;
    GraphicsTest::SetUp();
    if (HasFatalFailure()) return;
    NewParams(params);
    params.MapPath = dos::DosPathOf(std::string(OWT_BINARY_DIR) + "/dist/maps") + "\\";
    ASSERT_GT(BuildGlobeList(params.MapPath), 0) << "the shipped maps are built with the program";
    params.TrackStartTime = kStartTime;
    params.TrackInterval = 60.0 / 86400;
    params.TrackRealTime = 0;
    params.TrackMercator = 1;
  }
  void TearDown() override {
    FreeNameImages();
    Params = saved_;
    GraphicsTest::TearDown();
  }

  // A satellite on a circular orbit; angles in degrees.
  TSatellite* AddSat(const std::string& name, double inclination, double node, double anomaly, double meanMotion,
                     double eccentricity = 0.0005, double perigee = 0) {
    TSatElements e;
    e.Name = name;
    e.Catalog = "1";
    e.Epoch = kStartTime;
    e.Inclination = inclination * kDeg;
    e.AscNode = node * kDeg;
    e.Eccentricity = eccentricity;
    e.ArgPerigee = perigee * kDeg;
    e.MeanAnomaly = anomaly * kDeg;
    e.MeanMotion = meanMotion;
    auto* sat = new TSatellite(e, 0, 0, false);
    masterSats.Insert(sat);
    return sat;
  }
  void Track(const std::string& satName) { satNames.InsertStr(satName); }
  TSite* AddSite(const std::string& name, double lat, double lon, double minElevation = 0) {
    auto* site = new TSite(name, {lat * kDeg, lon * kDeg, 0}, minElevation * kDeg, false);
    masterSites.Insert(site);
    return site;
  }
  // Marks the active satellites and sites as the track screen does first.
  void SelectTracked() {
    SelectByNames(masterSats, satNames);
    SelectByNames(masterSites, siteNames);
  }
  // Puts a satellite's state at a place, without propagation.
  static void Place(TSatellite& sat, double lat, double lon, double heightKm) {
    sat.State.FixedPos = GeodeticToFixed({lat * kDeg, lon * kDeg, heightKm});
    sat.StateValid = 1;
  }
  // Keys as the keyboard gives them: characters, or 0 then the scan code.
  static std::string Key(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }
  static std::string Up() { return Key(72); }
  static std::string Down() { return Key(80); }
  static std::string Left() { return Key(75); }
  static std::string Right() { return Key(77); }
  static std::string F(int n) { return Key(58 + n); }
  static void Png(const std::string& name) {
    bgi::WritePng(std::string(OWT_BINARY_DIR) + "/tests/graphics/" + name + ".png");
  }

  TParams saved_;
  TParams& params = Params;
  // The master lists own their entries; the active ones only point at them.
  TSatCollection masterSats{10, 10, true};
  TSatCollection activeSats{10, 10, false};
  TSiteCollection masterSites{10, 10, true};
  TSiteCollection activeSites{10, 10, false};
  tv::TStringCollection satNames{10, 10};
  tv::TStringCollection siteNames{10, 10};
  // What the screen and its views are opened on: the program's record and
  // this test's own lists.
  TTrackInputs inputs{.params = params,
                      .masterSats = &masterSats,
                      .masterSites = &masterSites,
                      .activeSats = &activeSats,
                      .activeSites = &activeSites,
                      .satNames = &satNames,
                      .siteNames = &siteNames,
                      .zoneOffset = 0};
};
