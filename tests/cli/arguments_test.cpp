/*
 * Checks how command line text becomes day numbers, options, numbers and name lists, and that
 * faulty text ends in TUsageError. The parsers are called directly with the option's name, which
 * they need for their messages.
 */
#include <gtest/gtest.h>

#include "cli/arguments.h"
#include "orbit/timebase.h"

namespace {

// 2026-12-24 00:00:00 UTC as a day number.
constexpr double kDay = 20811;

// Day numbers count from 1970-01-01 with the time as a fraction: noon adds 0.5, and a date alone
// means midnight.
TEST(IsoTime, ReadsTheFormsOfUtcItAccepts) {
  struct {
    const char* text;
    double day;
  } cases[] = {
      {"2026-12-24T12:00:00Z", kDay + 0.5},
      {"2026-12-24T12:00:00+00:00", kDay + 0.5},
      {"2026-12-24T12:00Z", kDay + 0.5},
      {"2026-12-24", kDay},
      {"2026-12-24T00:00:01.5Z", kDay + 1.5 / 86400},
      {"2024-02-29T00:00:00Z", 19782},
      {"2037-12-31T23:59:59Z", 24836 + 86399.0 / 86400},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseIsoTime(c.text, "from"), c.day) << c.text;
}

// The last accepted year is 2037, and times before 1970 are refused too.
TEST(IsoTime, RefusesWhatIsNoTimeItCanHold) {
  for (const char* text : {"", "2026-12-24T12:00:00+01:00", "2026-13-01", "2026-02-29", "2026-12-24T24:00:00Z",
                           "2026-12-24 12:00", "24.12.2026", "2038-06-01T00:00:00Z", "1969-12-31T23:59:59Z",
                           "2026-12-24T12:00:00.Z", "now"}) {
    try {
      ParseIsoTime(text, "from");
      // Reached only if nothing was thrown.
      ADD_FAILURE() << "accepted " << text;
    } catch (const TUsageError& e) {
      EXPECT_NE(std::string(e.what()).find("--from"), std::string::npos) << e.what();
    }
  }
}

// The fraction is written, with three digits, only when the seconds have one.
TEST(IsoTime, WritesBackWhatItReads) {
  for (const char* text : {"2026-12-24T12:00:00Z", "2026-12-24T23:59:59Z", "2026-12-24T00:00:01.500Z"})
    EXPECT_EQ(FormatIsoTime(ParseIsoTime(text, "t")), text);
}

TEST(Arguments, OptionsWordsAndTheirFaults) {
  TArguments a = ParseArguments({"ISS", "--step", "30", "--format=csv"}, {"step", "format"});
  EXPECT_EQ(a.words, std::vector<std::string>{"ISS"});
  EXPECT_EQ(a.Find("step").value_or(""), "30");
  EXPECT_EQ(a.Find("format").value_or(""), "csv");
  EXPECT_FALSE(a.Find("to").has_value());
  // Here only "step" is known, so the lists fail for an unknown option, a missing value and a
  // repeated option.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--speed", "3"}, {"--step"}, {"--step", "1", "--step", "2"}})
    EXPECT_THROW(ParseArguments(bad, {"step"}), TUsageError) << bad.front();

  EXPECT_DOUBLE_EQ(ParsePositive("0.5", "step"), 0.5);
  for (const char* bad : {"0", "-1", "1s", "", "nan", "inf"})
    EXPECT_THROW(ParsePositive(bad, "step"), TUsageError) << bad;
  // Blanks around a name are dropped and those inside it kept; an empty name between commas is a
  // fault.
  EXPECT_EQ(SplitNames(" ISS (ZARYA) ,HST", "sats"), (std::vector<std::string>{"ISS (ZARYA)", "HST"}));
  EXPECT_THROW(SplitNames("ISS,,HST", "sats"), TUsageError);
}

}  // namespace
