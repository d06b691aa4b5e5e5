#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/clock.h"
#include "orbit/timebase.h"
#include "tests/support/element_set.h"
#include "platform/tv/headless.h"
#include "platform/tv/program.h"
#include "print/printerdef.h"
#include "print/printjob.h"
#include "print/printprompts.h"
#include "print/ui/printdialogs.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "tests/support/scratch_dir.h"
#include "tests/texttrack/hand.h"
#include "texttrack/texttrack.h"

namespace tracktest {

// A clock with milliseconds, so real time can be ticked as the event loop
// does it, 20 times a second.
class TMilliClock : public dos::TClock {
public:
  explicit TMilliClock(std::int64_t utcMs) : ms(utcMs) {}
  std::chrono::system_clock::time_point UtcNow() const override {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
  }
  std::int64_t ms;
};

// The framework's application ticks the open track window on its idle
// passes, as the program's does.
using TTickingApp = tv::TApplication;

constexpr double kEpoch = 19723.0;  // 2024-01-01 00:00 UTC
constexpr double kT0 = kEpoch + 0.25 + 17.0 / 86400;

inline TSatElements TestElements(const char* name = "TESTSAT-1") {
  return owttest::ElementSet({.name = name,
                              .catalog = "99999",
                              .epoch = kEpoch,
                              .inclinationDeg = 51.64,
                              .node = 300 * hand::kRad,  // the orbit plane near the sun: long nights
                              .eccentricity = 0.0005,
                              .perigee = 90 * hand::kRad,
                              .anomaly = 10 * hand::kRad,
                              .meanMotion = 15.5,
                              .decay = 1e-5,
                              .revolution = 1000});
}

// A temporary working directory, the settings, master lists holding the
// test satellite and two sites near its track at kT0, and a headless
// screen with the ticking application.
class TrackTest : public ::testing::Test {
protected:
  void SetUp() override {
    savedZone = dos::ZoneOffset;
    dos::ZoneOffset = 0;
    savedPrinter = CurrentPrinterDef();
    CurrentPrinterDef() = TPrinterDef{};
    unsetenv("OWT_MEMAVAIL");
    // No print queue unless a test sets one: printouts propose a disk file.
    setenv("OWT_PRINTER", "/nonexistent/lp", 1);
    NewParams(Params);
    Params.PrimarySatName = "TESTSAT-1";
    Params.PrimarySiteName = "NEAR SITE";
    Params.SecondarySiteName = "FAR SITE";
    Params.TrackStartTime = kT0;
    Params.TrackInterval = 10.0 / 86400;
    Params.TrackRealTime = 0;

    // Sites placed from the hand propagation: one close under the track,
    // one far off to the south-west, both still seeing the satellite.
    const hand::State s = hand::Propagate(TestElements(), kT0);
    double lat, lon, h;
    hand::SubPoint(s.fixed, lat, lon, h);
    nearLat = lat + 3;
    nearLon = lon + 2;
    farLat = lat - 10;
    farLon = lon - 8;
    MasterSatList = std::make_unique<TSatCollection>(10, 5);
    MasterSiteList = std::make_unique<TSiteCollection>(10, 5);
    MasterSatList->Insert(new TSatellite(TestElements(), 145.8, 437.8, false));
    AddSite("NEAR SITE", nearLat, nearLon, 0);
    AddSite("FAR SITE", farLat, farLon, 0);

    screen = tv::THeadlessScreen::Install(80, 25);
    screen->SetStarveLimit(400);
    app = std::make_unique<TTickingApp>();
    InstallPrintDialogs();
  }

  void TearDown() override {
    unsetenv("OWT_PRINTER");
    screen->OnIdle(nullptr);
    PrintJob().reset();
    app.reset();
    tv::TScreen::Close();
    SetPrintPrompts(nullptr);
    MasterSatList.reset();
    MasterSiteList.reset();
    dos::ZoneOffset = savedZone;
    CurrentPrinterDef() = savedPrinter;
  }

  TSite* AddSite(const char* name, double latDeg, double lonDeg, double minElDeg) {
    auto* site = new TSite(name, TVector{latDeg * hand::kRad, lonDeg * hand::kRad, 0}, minElDeg * hand::kRad, false);
    MasterSiteList->Insert(site);
    return site;
  }
  TSatellite* Satellite() const { return MasterSatList->FindName("TESTSAT-1"); }

  // Each step runs at one idle pass of the program (one tick follows each).
  void Script(std::vector<std::function<void()>> steps) {
    auto next = std::make_shared<std::size_t>(0);
    screen->OnIdle([this, steps = std::move(steps), next] {
      if (*next < steps.size()) steps[(*next)++]();
    });
  }

  // Screen text at a cell of the track window (window-local column, row).
  std::string Win(int x, int y, int width) const { return screen->Text(x + 1, y + 1, width); }
  double WinNumber(int x, int y, int width) const { return std::stod(Win(x, y, width)); }

  static std::string ReadHost(const std::string& path) { return owttest::ReadFile(path); }

  owttest::TScratchDir scratch{"owt_texttrack"};
  std::int32_t savedZone = 0;
  TPrinterDef savedPrinter;
  double nearLat = 0, nearLon = 0, farLat = 0, farLon = 0;
  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<TTickingApp> app;
};

}  // namespace tracktest
