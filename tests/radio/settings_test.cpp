// The radio settings in orbwatch.ini and the checks that refuse bad ones.

#include <gtest/gtest.h>

#include <cmath>

#include "radio/hamlib_models.h"
#include "radio/radio_settings.h"
#include "store/extsettings.h"

namespace {

// Radio settings are taken through an in-memory ini store, the validity check and hamlib's model
// lists, with no dialog or device link opened. Reading an empty store must give the defaults;
// writing, parsing the resulting text into a second store and reading again must give back what
// was set. The check answers with an empty string for settings it accepts and a message for those
// it refuses.
TEST(RadioSettings, DefaultsWithoutAFileAndARoundTrip) {
  TExtSettings ini;
  const TRadioSettings d = ReadRadioSettings(ini);
  EXPECT_EQ(d.radio.kind, TLinkKind::None);
  EXPECT_EQ(d.tuning.unit, TFreqUnit::MHz);
  EXPECT_EQ(d.tuning.downlink, TFreqSource::Freq1);
  EXPECT_EQ(d.tuning.uplink, TFreqSource::Freq2);
  EXPECT_EQ(d.interval, 1);
  EXPECT_EQ(d.leadMinutes, 2);
  EXPECT_EQ(d.doppler, TDopplerLinks::Both);
  EXPECT_FALSE(d.satMode);
  EXPECT_EQ(d.turnRate, 6);
  // An unset limit is NaN, which equals nothing, itself included, so EXPECT_EQ could not test for
  // it.
  EXPECT_TRUE(std::isnan(d.typedLimits.minAz) && std::isnan(d.typedLimits.maxEl));

  // Values differ from the defaults checked above, such as interval 0.5 against 1, so a setting
  // lost on the way would show.
  TRadioSettings s;
  s.radio = {TLinkKind::Model, 1, "/dev/ttyS0", 38400, "h:1"};
  s.rotator = {TLinkKind::Network, 0, "", 9600, "127.0.0.1:4533"};
  s.tuning = {TFreqUnit::kHz, TFreqSource::Freq2, TFreqSource::None};
  s.interval = 0.5;
  s.freqStep = 25;
  s.angleStep = 2.5;
  s.leadMinutes = 3;
  s.park = {90, 5};
  s.doppler = TDopplerLinks::Downlink;
  s.satMode = true;
  s.turnRate = 3.5;
  s.typedLimits.maxAz = 355;
  WriteRadioSettings(s, ini);
  // A fresh store, so the values can only have come through the text.
  TExtSettings back;
  back.Parse(ini.Text());
  const TRadioSettings r = ReadRadioSettings(back);
  EXPECT_EQ(r.radio.kind, TLinkKind::Model);
  EXPECT_EQ(r.radio.model, 1);
  EXPECT_EQ(r.radio.device, "/dev/ttyS0");
  EXPECT_EQ(r.radio.speed, 38400);
  EXPECT_EQ(r.rotator.kind, TLinkKind::Network);
  EXPECT_EQ(r.rotator.address, "127.0.0.1:4533");
  EXPECT_EQ(r.tuning.unit, TFreqUnit::kHz);
  EXPECT_EQ(r.tuning.downlink, TFreqSource::Freq2);
  EXPECT_EQ(r.tuning.uplink, TFreqSource::None);
  EXPECT_EQ(r.interval, 0.5);
  EXPECT_EQ(r.freqStep, 25);
  EXPECT_EQ(r.angleStep, 2.5);
  EXPECT_EQ(r.leadMinutes, 3);
  EXPECT_EQ(r.park.azimuth, 90);
  EXPECT_EQ(r.park.elevation, 5);
  EXPECT_EQ(r.doppler, TDopplerLinks::Downlink);
  EXPECT_TRUE(r.satMode);
  EXPECT_EQ(r.turnRate, 3.5);
  EXPECT_EQ(r.typedLimits.maxAz, 355);
  EXPECT_TRUE(std::isnan(r.typedLimits.minAz));
  // A limit left empty again leaves no line.
  s.typedLimits.maxAz = kNoLimit;
  // The store still holds the 355 written before, so the write has to remove that entry, not just
  // skip it.
  WriteRadioSettings(s, ini);
  EXPECT_FALSE(ini.Find("ROTATOR_MAX_AZ").has_value());
}

TEST(RadioSettings, BadSettingsAreRefusedWithAMessage) {
  // A link left as {} passes, as the last row shows, so a refusal comes from the other one. The
  // good network row also passes with model 0 and no device: those count only for a link of kind
  // Model.
  struct Case {
    const char* what;
    TLinkSettings radio, rotator;
    const char* message;  // a part of it; nullptr: accepted
  } cases[] = {
      {"port 0", {TLinkKind::Network, 0, "", 9600, "127.0.0.1:0"}, {}, "port 0"},
      {"port 70000", {}, {TLinkKind::Network, 0, "", 9600, "localhost:70000"}, "port 70000"},
      {"no port", {TLinkKind::Network, 0, "", 9600, "localhost"}, {}, "host:port"},
      {"unknown radio", {TLinkKind::Model, 999999, "/dev/null", 9600, ""}, {}, "no model 999999"},
      {"unknown rotator", {}, {TLinkKind::Model, 999999, "/dev/null", 9600, ""}, "no model 999999"},
      {"missing device", {TLinkKind::Model, 1, "/dev/no-such-radio", 9600, ""}, {}, "/dev/no-such-radio does not exist"},
      {"zero speed", {TLinkKind::Model, 1, "/dev/null", 0, ""}, {}, "speed 0"},
      {"good network", {TLinkKind::Network, 0, "", 9600, "127.0.0.1:4532"},
       {TLinkKind::Network, 0, "", 9600, "127.0.0.1:65535"}, nullptr},
      {"good model", {TLinkKind::Model, 1, "/dev/null", 9600, ""}, {TLinkKind::Model, 1, "/dev/null", 9600, ""},
       nullptr},
      {"nothing", {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRadioSettings s;
    s.radio = c.radio;
    s.rotator = c.rotator;
    const std::string e = CheckRadioSettings(s);
    if (c.message) {
      EXPECT_NE(e.find(c.message), std::string::npos) << e;
    } else {
      EXPECT_EQ(e, "");
    }
  }
  TRadioSettings s;
  s.interval = 0;
  EXPECT_NE(CheckRadioSettings(s), "");
  // Also puts the interval right again, so that the refusal below can only be about the turning
  // rate.
  s.interval = 0.1;  // the shortest
  EXPECT_EQ(CheckRadioSettings(s), "");
  s.turnRate = 0;
  EXPECT_NE(CheckRadioSettings(s).find("turning rate"), std::string::npos);
}

TEST(RadioSettings, ModelListsComeFromHamlib) {
  const auto rigs = RigModels();
  const auto rots = RotatorModels();
  // These two stop the test on short lists, because front() and back() of an empty vector are
  // undefined.
  ASSERT_GT(rigs.size(), 10u);
  ASSERT_FALSE(rots.empty());
  EXPECT_EQ(rigs.front().number, 1);  // the dummy radio
  // The number is taken from the list itself, so the test holds whichever models the installed
  // hamlib has.
  EXPECT_TRUE(IsRigModel(rigs.back().number));
  EXPECT_FALSE(IsRigModel(0));
  EXPECT_NE(RigModelName(1), "");
  EXPECT_NE(RotatorModelName(1), "");
}

}  // namespace
