/*
 * Checks two kinds of choices kept as lines of settings text: a site's horizon mask and the pass
 * alerts. A mask goes from its line through the parser to elevations by azimuth, and back through
 * the formatter into the line. Unusable values must come out as an empty mask or a neutral
 * setting.
 */
#include "store/horizonmasks.h"

#include <gtest/gtest.h>

#include "orbit/numeric.h"
#include "store/extsettings.h"

TEST(HorizonMasks, ReadFromTheSettingsLineOfTheSite) {
  TExtSettings s;
  s.Parse("MASK London = 0:5 90:12 180:3 270:8\r\nMASK Rome = 0:5 90:x\r\nmask washington dc = 45:10\r\n");
  THorizonMask london = SiteMask(s, "London");
  ASSERT_EQ(london.Points().size(), 4u);
  // Azimuth 45 lies halfway between 0:5 and 90:12, so the straight line between them gives 5 + 7 /
  // 2 = 8.5 degrees. Angles go in and come out in radians.
  EXPECT_NEAR(london.ElevationAt(45 * kDegToRad) * kRadToDeg, 8.5, 1e-9);
  EXPECT_EQ(SiteMask(s, "LONDON"), london);
  // An unreadable line is no mask, and the line stays for the user to mend.
  EXPECT_TRUE(SiteMask(s, "Rome").Empty());
  EXPECT_EQ(SiteMaskText(s, "Rome"), "0:5 90:x");
  EXPECT_EQ(SiteMask(s, "Washington DC").Points().size(), 1u);
  EXPECT_TRUE(SiteMask(s, "Paris").Empty());
}

TEST(HorizonMasks, ParseRefusesWhatIsNoMaskAndFormatReadsBack) {
  for (const char* bad : {"0", "0:", ":5", "0:5 90", "400:5", "0:91", "-1:5", "0:5:6", "a:b", "0:nan"})
    EXPECT_FALSE(ParseHorizonMask(bad).has_value()) << bad;
  // Blank text is a valid mask without points, which differs from the refusals above that give no
  // value.
  ASSERT_TRUE(ParseHorizonMask("").has_value());
  EXPECT_TRUE(ParseHorizonMask("   ")->Empty());
  // Points may come in disorder, parted by commas or blanks; the mask holds them by rising
  // azimuth.
  std::optional<THorizonMask> m = ParseHorizonMask(" 270:8,0:5  90:12.25 180:-3 ");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(FormatHorizonMask(*m), "0:5 90:12.25 180:-3 270:8");
  EXPECT_EQ(ParseHorizonMask(FormatHorizonMask(*m)), m);
}

TEST(HorizonMasks, SetWritesOrRemovesTheLine) {
  TExtSettings s;
  s.Parse("ORBITMODEL = SGP4\r\n");
  SetSiteMask(s, "London", *ParseHorizonMask("0:5 180:3"));
  EXPECT_EQ(SiteMaskText(s, "london"), "0:5 180:3");
  EXPECT_TRUE(s.Changed());
  SetSiteMask(s, "London", THorizonMask());
  EXPECT_FALSE(s.Find("MASK London").has_value());
  EXPECT_EQ(s.Text(), "ORBITMODEL = SGP4\r\n");
}

#include "store/passalerts.h"

TEST(PassAlerts, SettingsAndCommandWords) {
  // Quotes keep blanks inside a word and join the text they touch, and an empty pair still makes
  // one empty word.
  struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"logger -t orbwatch", {"logger", "-t", "orbwatch"}},
      {"  /usr/bin/hook \"two words\"  x\"y z\"w ", {"/usr/bin/hook", "two words", "xy zw"}},
      {"\"\"", {""}},
      {"a\tb", {"a", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandWords(c.line), c.words) << c.line;

  TExtSettings s;
  TPassAlertSettings off = ReadPassAlertSettings(s);
  EXPECT_EQ(off.alertMinutes, 0);
  EXPECT_TRUE(off.onAos.empty());
  EXPECT_FALSE(off.autoPass);
  s.Parse("ALERT_MINUTES = 7.5\r\nON_AOS = hook aos\r\nON_LOS = hook los\r\nAUTO_PASS = ISS (ZARYA), SO-50 ,\r\n");
  TPassAlertSettings on = ReadPassAlertSettings(s);
  EXPECT_EQ(on.alertMinutes, 7.5);
  EXPECT_EQ(on.onAos, (std::vector<std::string>{"hook", "aos"}));
  EXPECT_EQ(on.onLos, (std::vector<std::string>{"hook", "los"}));
  EXPECT_TRUE(on.autoPass);
  EXPECT_FALSE(on.autoAll);
  EXPECT_EQ(on.autoNames, (std::vector<std::string>{"ISS (ZARYA)", "SO-50"}));
  // Unusable minutes fall back to 0, the same as no setting, and leave the other lines in force.
  for (const char* bad : {"-5", "x", "nan"}) {
    TExtSettings b;
    b.Parse(std::string("ALERT_MINUTES = ") + bad + "\r\nAUTO_PASS = ALL\r\n");
    EXPECT_EQ(ReadPassAlertSettings(b).alertMinutes, 0) << bad;
    EXPECT_TRUE(ReadPassAlertSettings(b).autoAll);
  }
}
