#include "store/horizonmasks.h"

#include <gtest/gtest.h>

#include "orbit/numeric.h"
#include "store/extsettings.h"

TEST(HorizonMasks, ReadFromTheSettingsLineOfTheSite) {
  TExtSettings s;
  s.Parse("MASK London = 0:5 90:12 180:3 270:8\r\nMASK Rome = 0:5 90:x\r\nmask washington dc = 45:10\r\n");
  THorizonMask london = SiteMask(s, "London");
  ASSERT_EQ(london.Points().size(), 4u);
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
  ASSERT_TRUE(ParseHorizonMask("").has_value());
  EXPECT_TRUE(ParseHorizonMask("   ")->Empty());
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
