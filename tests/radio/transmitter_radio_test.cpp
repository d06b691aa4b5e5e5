// A chosen transmitter on the dummy radio: its modes and tone arrive, a
// linear transponder keeps the point the user tunes with the dial, and an
// inverting passband keeps uplink + downlink constant before Doppler.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "radio/hamlib_link.h"
#include "radio/radio_control.h"
#include "radio/transmitter_choice.h"
#include "store/extsettings.h"
#include "store/satradio.h"
#include "store/transmitter.h"
#include "tests/radio/pass_fixture.h"
#include "tests/support/hamlib_daemon.h"
#include "tests/support/shell.h"

namespace radiotest {
namespace {

using namespace std::chrono_literals;

// The scene's satellite (catalog 99998) with an FM repeater that wants a
// tone and an inverting linear transponder.
constexpr const char* kRecords[] = {
    R"({"uuid":"fm","description":"FM voice, 67.0 Hz CTCSS","type":"Transceiver","alive":true,"status":"active",)"
    R"("uplink_low":145850000,"downlink_low":436795000,"mode":"FM","invert":false,"norad_cat_id":99998})",
    R"({"uuid":"lin","description":"Mode B linear","type":"Transponder","alive":true,"status":"active",)"
    R"("uplink_low":432125000,"uplink_high":432175000,"downlink_low":145925000,"downlink_high":145975000,)"
    R"("mode":"USB","invert":true,"norad_cat_id":99998})",
};

class TransmitterRadio : public testing::Test {
protected:
  TransmitterRadio() {
    ExtSettings = std::make_unique<TExtSettings>();
    ResetTransmitters();
    std::vector<TTransmitter> records(std::size(kRecords));
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_TRUE(ParseTransmitterRecord(kRecords[i], records[i]));
    Transmitters().Merge(records);
  }
  ~TransmitterRadio() override {
    ExtSettings.reset();
    ResetTransmitters();
  }

  TRadioSettings Settings() const {
    TRadioSettings s;
    s.radio = {TLinkKind::Network, 0, "", 9600, rigctld.Address()};
    s.freqStep = 0;
    return s;
  }
  void Choose(const char* uuid) {
    ChooseTransmitter(scene.sat, *Transmitters().Find(99998, uuid), TTuningPlan{}, *ExtSettings);
  }
  void Step(TRadioControl& c, double t) {
    c.Track(t, scene.sat, scene.site);
    ASSERT_TRUE(c.Devices().WaitHandled(3s));
  }
  // What hamlib's own client reads from the radio.
  std::string Rigctl(const std::string& commands) const {
    std::string out = owttest::Shell("rigctl -m 2 -r " + rigctld.Address() + " " + commands + " 2>/dev/null");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // What the radio holds, read as the program reads it (hamlib's rigctl
  // client reads a split uplink from its own memory).
  double Held(bool uplink) {
    if (!reader.IsOpen()) {
      EXPECT_EQ(reader.Open({TLinkKind::Network, 0, "", 9600, rigctld.Address()}, 1000), "");
    }
    double hz = 0;
    EXPECT_EQ(uplink ? reader.ReadUplink(hz) : reader.ReadDownlink(hz), 0);
    return hz;
  }

  TDaemon rigctld{"rigctld"};
  TPassScene scene;
  TRigLink reader;
};

TEST_F(TransmitterRadio, TheModeAndTheToneArriveWithTheFrequencies) {
  ASSERT_TRUE(rigctld.Ready());
  Choose("fm");
  EXPECT_DOUBLE_EQ(scene.sat.Freq1, 436.795);
  EXPECT_DOUBLE_EQ(scene.sat.Freq2, 145.85);
  TRadioControl control(Settings());
  const double t = scene.pass.rise + 2 * kMinute;
  Step(control, t);
  EXPECT_EQ(Rigctl("m"), "FM\n15000");
  EXPECT_EQ(Rigctl("c"), "670");
  EXPECT_EQ(Rigctl("u TONE"), "1");
  EXPECT_EQ(Rigctl("x").substr(0, 2), "FM");  // the uplink's
  EXPECT_NE(control.RadioText().find("FM tone 67.0 Hz"), std::string::npos) << control.RadioText();

  // The station's tone stands over the record's.
  TSatRadio mine = ReadSatRadio(*ExtSettings, 99998);
  mine.tone = 74.4;
  WriteSatRadio(*ExtSettings, 99998, mine);
  Step(control, t + 2 * kSecond);
  EXPECT_EQ(Rigctl("c"), "744");

  // The satellite's frequency error, kept per satellite, goes in before
  // the Doppler shift.
  ExtSettings->Parse("SAT99998_DOWN_OFFSET = -1500\nSAT99998_UP_OFFSET = 700\n");
  Step(control, t + 4 * kSecond);
  const double rr = scene.RangeRate(t + 4.5 * kSecond);
  EXPECT_NEAR(Held(false), (436.795e6 - 1500) * (1 - rr / kSpeedOfLight), 1);
  EXPECT_NEAR(Held(true), (145.85e6 + 700) * (1 + rr / kSpeedOfLight), 1);
}

TEST_F(TransmitterRadio, TheDialMovesThePointAndTrackingFollowsIt) {
  ASSERT_TRUE(rigctld.Ready());
  Choose("lin");
  EXPECT_DOUBLE_EQ(scene.sat.Freq1, 145.95);  // the passband's middle
  TRadioControl control(Settings());
  double t = scene.pass.rise + 2 * kMinute;
  Step(control, t);
  EXPECT_EQ(Rigctl("m").substr(0, 3), "USB");
  EXPECT_EQ(Rigctl("x").substr(0, 3), "LSB");  // inverting: the other sideband up
  const double before = Held(false);
  const double rr0 = scene.RangeRate(t + 0.5 * kSecond);
  EXPECT_NEAR(before, 145.95e6 * (1 - rr0 / kSpeedOfLight), 1);

  // The user turns the dial 1.2 kHz up.
  Rigctl("F " + std::to_string(static_cast<long>(before + 1200)));
  for (int i = 1; i <= 5; ++i) {
    t += 2 * kSecond;
    Step(control, t);
    const double rr = scene.RangeRate(t + 0.5 * kSecond);
    const double point = 145.95e6 + 1200 / (1 - rr0 / kSpeedOfLight);
    // Followed with the Doppler, never put back.
    EXPECT_NEAR(Held(false), point * (1 - rr / kSpeedOfLight), 2) << i;
    EXPECT_NEAR(Held(true), (432.125e6 + 145.975e6 - point) * (1 + rr / kSpeedOfLight), 2) << i;
  }
  EXPECT_EQ(control.Devices().Status().dialMoves, 1u);
  // The point is kept for the next start.
  EXPECT_NEAR(ReadSatRadio(*ExtSettings, 99998).point, 145.95e6 + 1200 / (1 - rr0 / kSpeedOfLight), 2);
}

TEST_F(TransmitterRadio, AnInvertingPassKeepsUplinkPlusDownlinkBeforeDoppler) {
  ASSERT_TRUE(rigctld.Ready());
  Choose("lin");
  struct TCase {
    TDopplerLinks links;
    bool down, up;
  };
  for (const TCase c : {TCase{TDopplerLinks::Both, true, true}, TCase{TDopplerLinks::Downlink, true, false},
                        TCase{TDopplerLinks::Uplink, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.links));
    TRadioSettings s = Settings();
    s.doppler = c.links;
    TRadioControl control(s);
    int steps = 0;
    for (double t = scene.pass.rise + 5 * kSecond; t < scene.pass.set - 5 * kSecond; t += 30 * kSecond, ++steps) {
      Step(control, t);
      if (!scene.Look()(t).visible) break;  // the forecast's set is to its 10 s sampling
      const double rr = scene.RangeRate(t + 0.5 * kSecond);
      const double down = Held(false) / (c.down ? 1 - rr / kSpeedOfLight : 1);
      const double up = Held(true) / (c.up ? 1 + rr / kSpeedOfLight : 1);
      EXPECT_NEAR(down + up, 145.975e6 + 432.125e6, 2);
      EXPECT_NEAR(down, 145.95e6, 2);
    }
    EXPECT_GT(steps, 10);
  }
}

}  // namespace
}  // namespace radiotest
