// The seeded samples on the dummy radio: real-time tracking (what the text
// track window feeds the radio on each tick) tunes the ISS and SO-50 with
// their modes, and SO-50 with its 67.0 Hz tone, from the first start.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "app/first_start.h"
#include "radio/pointing.h"
#include "radio/radio_control.h"
#include "radio/satellite_look.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "store/transmitter.h"
#include "tests/support/hamlib_daemon.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shell.h"

namespace {

using namespace std::chrono_literals;

TEST(SeededRadio, RealTimeTrackingTunesTheSamplesWithTheirModesAndTone) {
  owttest::TScratchDir scratch{"owt_seeded_radio"};
  ASSERT_TRUE(SeedDataFolder(std::string(OWT_SOURCE_DIR) + "/data/samples", "").ok);
  ExtSettings.reset();
  ReadExtSettings();
  ApplyStoredOrbitModel();
  ResetTransmitters();
  ASSERT_EQ(LoadSatellites(), 0);
  ASSERT_EQ(LoadSites(), 0);
  const TSite* site = MasterSiteList->FindName("London");
  ASSERT_NE(site, nullptr);

  radiotest::TDaemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Ready());
  TRadioSettings s;
  s.radio = {TLinkKind::Network, 0, "", 9600, rigctld.Address()};
  auto rigctl = [&](const std::string& command) {
    std::string out = owttest::Shell("rigctl -m 2 -r " + rigctld.Address() + " " + command + " 2>/dev/null");
    return out.substr(0, out.find('\n'));
  };

  struct TCase {
    const char* name;
    double downlinkHz;
    const char* mode;
    const char* tone;  // tenths of Hz
    const char* toneOn;
  };
  const TCase cases[] = {
      {"ISS (ZARYA)", 145.8e6, "FM", "0", "0"},
      {"SO-50", 436.795e6, "FM", "670", "1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TSatellite* sat = MasterSatList->FindName(c.name);
    ASSERT_NE(sat, nullptr);
    // Halfway through the next pass over London.
    const TLookAt look = SatelliteLook(*sat, site->FixedPos, site->MinElevation);
    const auto pass = FindPass(look, sat->elements.Epoch + 0.01, 2);
    ASSERT_TRUE(pass.has_value());
    const double t = (pass->rise + pass->set) / 2;
    // The radio left in another mode with its tone off, as a station may
    // have it.
    rigctl("M USB 0 U TONE 0");
    RadioControl = std::make_unique<TRadioControl>(s);
    FeedRadio(t, *sat, site);
    ASSERT_TRUE(RadioControl->Devices().WaitHandled(3s));
    FeedRadio(t + 1.0 / 86400, *sat, site);
    ASSERT_TRUE(RadioControl->Devices().WaitHandled(3s));
    EXPECT_EQ(rigctl("m"), c.mode);
    EXPECT_EQ(rigctl("c"), c.tone);
    EXPECT_EQ(rigctl("u TONE"), c.toneOn);
    // Doppler-shifted, within what a low satellite's range rate gives.
    const double held = std::atof(rigctl("f").c_str());
    EXPECT_NE(held, c.downlinkHz);
    EXPECT_LT(std::fabs(held - c.downlinkHz), c.downlinkHz * 8 / kSpeedOfLight);
    EXPECT_EQ(RadioControl->RadioText().rfind("Radio tracking", 0), 0u) << RadioControl->RadioText();
  }
  RadioControl.reset();
  MasterSatList.reset();
  MasterSiteList.reset();
  ExtSettings.reset();
  ResetTransmitters();
  OrbitModels.SetModel(TOrbitModel::Classic);
}

}  // namespace
