#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/dos/clock.h"

namespace {

// The day-based conversions take times as days with a fraction.
double Days(std::int32_t seconds) { return seconds / 86400.0; }

// Puts the shared offset back even when a failed ASSERT leaves the test early.
struct ZoneGuard {
  std::int32_t saved = dos::ZoneOffset;
  ~ZoneGuard() { dos::ZoneOffset = saved; }
};

TEST(CurrentTime, ShowsTheWallTimeOfTheZoneAndConvertsBackToUtc) {
  ZoneGuard guard;
  dos::TFixedClock clock(951782400 + 3723);  // 2000-02-29 01:02:03 UTC
  dos::TScopedClock use(clock);
  for (std::int32_t zone : {0, 18000, -3600, -43200}) {
    dos::ZoneOffset = zone;
    std::int32_t wall = dos::CurrentTime();
    // With an offset of 18000 the wall clock is five hours behind UTC, with -3600 one hour ahead.
    // LocalToUtc must add the same offset back.
    EXPECT_EQ(wall, 951782400 + 3723 - zone);
    EXPECT_DOUBLE_EQ(dos::LocalToUtc(Days(wall)), Days(951782400 + 3723));
  }
  clock.Advance(60);
  dos::ZoneOffset = 0;
  EXPECT_EQ(dos::CurrentTime(), 951782400 + 3783);
}

TEST(CurrentTime, OutsideTheClockRangeIsMinusOne) {
  ZoneGuard guard;
  dos::ZoneOffset = 0;
  dos::TFixedClock clock(0);
  dos::TScopedClock use(clock);
  // Zero itself already counts as outside the range.
  EXPECT_EQ(dos::CurrentTime(), -1);
  clock.Set(2145916800);  // 2038-01-01
  EXPECT_EQ(dos::CurrentTime(), -1);
  clock.Set(100);
  dos::ZoneOffset = 3600;  // local wall time would lie before 1970
  // 100 - 3600 is -3500: the clock is in range but the wall time is not.
  EXPECT_EQ(dos::CurrentTime(), -1);
}

TEST(CurrentTime, FractionsOfASecondAreDropped) {
  struct Half final : dos::TClock {
    std::chrono::system_clock::time_point UtcNow() const override {
      // This is 1000000.999 seconds, where rounding to the nearest would give 1000001.
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(1000000999));
    }
  } clock;
  ZoneGuard guard;
  dos::ZoneOffset = 0;
  dos::TScopedClock use(clock);
  EXPECT_EQ(dos::CurrentTime(), 1000000);
}

TEST(Clock, ScopedClockRestoresTheHostClock) {
  ZoneGuard guard;
  dos::ZoneOffset = 0;
  {
    dos::TFixedClock clock(1000);
    dos::TScopedClock use(clock);
    EXPECT_EQ(dos::CurrentTime(), 1000);
  }
  auto host = std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::system_clock::now().time_since_epoch()).count();
  // The inner scope has ended, so the host clock is current again. The two readings are taken one
  // after the other, hence the tolerance of five seconds.
  EXPECT_NEAR(static_cast<double>(dos::CurrentTime()), static_cast<double>(host), 5);
}

// The user's clock starts where it is set and runs on at the host's rate,
// or stands still; only it counts as the user's.
TEST(Clock, TheUsersClockRunsOnFromItsTimeOrStandsStill) {
  using namespace std::chrono;
  ZoneGuard guard;
  dos::ZoneOffset = 0;
  const system_clock::time_point start{seconds(1797768000)};  // 2026-12-20 12:00 UTC
  const dos::TUserClock running(start, false), still(start, true);
  EXPECT_EQ(dos::UserClock(), nullptr);
  {
    dos::TScopedClock use(running);
    EXPECT_EQ(dos::UserClock(), &running);
    const system_clock::time_point first = running.UtcNow();
    std::this_thread::sleep_for(milliseconds(30));
    const system_clock::time_point second = running.UtcNow();
    EXPECT_GE(first, start);
    EXPECT_GE(second - first, milliseconds(30));
    // However busy the machine, not the hours a host's date would give.
    EXPECT_LT(second - start, minutes(10));
    EXPECT_GE(dos::CurrentTime(), 1797768000);
  }
  {
    dos::TScopedClock use(still);
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_EQ(still.UtcNow(), start);
    EXPECT_EQ(dos::CurrentTime(), 1797768000);
    EXPECT_TRUE(dos::UserClock()->Still());
  }
  EXPECT_EQ(dos::UserClock(), nullptr);
}

TEST(TimeZone, OffsetFromTheTzText) {
  // What the host says when the text says nothing the rule can read.
  constexpr std::int32_t kHost = 7200;
  // A readable text is three letters, an optional sign and hours up to 24: CET-1 gives -1 * 3600.
  // Two letters, a missing number or 25 hours give the host's value.
  struct Case {
    const char* tz;
    std::int32_t offset;
  } cases[] = {
      {"EST5EDT", 18000}, {"CET-1", -3600},  {"GMT0", 0},       {"XY5", kHost},     {"5EST", kHost},
      {"EST+5", 18000},   {"abc10", 36000},  {"EST", kHost},    {"EST+", kHost},    {"ESTX", kHost},
      {"", kHost},        {nullptr, kHost},  {"E1T5", kHost},   {"PST8PDT", 28800}, {"NZT-12", -43200},
      {"ABC+24", 86400},  {"ABC-24", -86400}, {"ABC+99", kHost}, {"ABC-25", kHost},  {"America/New_York", kHost},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::TimeZoneOffset(c.tz, kHost), c.offset) << (c.tz ? c.tz : "(none)");
}

// Restores TZ as the test found it.
struct TzGuard {
  TzGuard() {
    const char* old = std::getenv("TZ");
    // Kept apart from the text, because an unset TZ and an empty one are different settings.
    had = old != nullptr;
    // Copied, since a later setenv may invalidate the pointer getenv returned.
    if (had) saved = old;
  }
  ~TzGuard() {
    if (had) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    // Makes the C library read the restored value, or its time functions could go on with the
    // test's zone.
    tzset();
  }
  bool had = false;
  std::string saved;
};

TEST(TimeZone, ZonesTheRuleCannotReadComeFromTheHost) {
  ZoneGuard zone;
  TzGuard tz;
  unsetenv("TZ");
  dos::ParseTimeZone();
  // Taken with TZ unset, this is what the row beyond a day is expected to fall back to, whatever
  // zone the machine is in.
  const std::int32_t host = dos::ZoneOffset;  // the host's local zone now
  // The sign in a TZ text is positive to the west: <+09>-9 lies nine hours east and gives -32400,
  // and <-0330>+3:30 gives 3 * 3600 + 30 * 60 = 12600.
  struct Case {
    const char* tz;
    std::int32_t offset;
  } cases[] = {
      {"<+09>-9", -9 * 3600},    // the host's own TZ form, read by the host
      {"<-0330>+3:30", 12600},   // and not whole hours
      {"ABC+99", host},          // beyond a day: as if TZ were not set
      {"EST5EDT", 18000},        // the rule's own form stays the rule's
  };
  for (const Case& c : cases) {
    setenv("TZ", c.tz, 1);
    dos::ParseTimeZone();
    EXPECT_EQ(dos::ZoneOffset, c.offset) << c.tz;
    EXPECT_STREQ(std::getenv("TZ"), c.tz) << c.tz << ": TZ is left as it was";
  }
  // Named zones need the zone database, which a machine may lack.
  if (std::filesystem::exists("/usr/share/zoneinfo/Asia/Tokyo")) {
    setenv("TZ", "Asia/Tokyo", 1);
    dos::ParseTimeZone();
    EXPECT_EQ(dos::ZoneOffset, -9 * 3600);
  }
}

TEST(TimeZone, ParseReadsTheEnvironmentAndLocalTimeFollows) {
  ZoneGuard guard;
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "EST5EDT", 1);
  dos::ParseTimeZone();
  EXPECT_EQ(dos::ZoneOffset, 18000);
  // 10957.5 is noon on 2000-01-01 counted in days from 1970, and five hours are 5 / 24 of a day.
  EXPECT_DOUBLE_EQ(dos::UtcToLocal(10957.5), 10957.5 - 5.0 / 24);
  EXPECT_DOUBLE_EQ(dos::LocalToUtc(dos::UtcToLocal(10957.5)), 10957.5);
  EXPECT_EQ(dos::UtcSecondsToLocal(36000), 18000);
  // The old pointer is used just to tell whether TZ was set; the value comes from the copy.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
}

}  // namespace
