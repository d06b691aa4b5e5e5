#include <gtest/gtest.h>

#include <chrono>

#include <cstdlib>
#include <string>

#include "platform/dos/clock.h"

namespace {

double Days(std::int32_t seconds) { return seconds / 86400.0; }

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
  EXPECT_EQ(dos::CurrentTime(), -1);
  clock.Set(2145916800);  // 2038-01-01
  EXPECT_EQ(dos::CurrentTime(), -1);
  clock.Set(100);
  dos::ZoneOffset = 3600;  // local wall time would lie before 1970
  EXPECT_EQ(dos::CurrentTime(), -1);
}

TEST(CurrentTime, FractionsOfASecondAreDropped) {
  struct Half final : dos::TClock {
    std::chrono::system_clock::time_point UtcNow() const override {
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
  EXPECT_NEAR(static_cast<double>(dos::CurrentTime()), static_cast<double>(host), 5);
}

TEST(TimeZone, OffsetFromTheTzText) {
  struct Case {
    const char* tz;
    std::int32_t offset;
  } cases[] = {
      {"EST5EDT", 18000}, {"CET-1", -3600}, {"GMT0", 0},   {"XY5", 0},        {"5EST", 0},
      {"EST+5", 18000},   {"abc10", 36000}, {"EST", 0},    {"EST+", 0},       {"ESTX", 0},
      {"", 0},            {nullptr, 0},     {"E1T5", 0},   {"PST8PDT", 28800}, {"NZT-12", -43200},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::TimeZoneOffset(c.tz), c.offset) << (c.tz ? c.tz : "(none)");
}

TEST(TimeZone, ParseReadsTheEnvironmentAndLocalTimeFollows) {
  ZoneGuard guard;
  const char* old = std::getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "EST5EDT", 1);
  dos::ParseTimeZone();
  EXPECT_EQ(dos::ZoneOffset, 18000);
  EXPECT_DOUBLE_EQ(dos::UtcToLocal(10957.5), 10957.5 - 5.0 / 24);
  EXPECT_DOUBLE_EQ(dos::LocalToUtc(dos::UtcToLocal(10957.5)), 10957.5);
  EXPECT_EQ(dos::UtcSecondsToLocal(36000), 18000);

  unsetenv("TZ");
  dos::ParseTimeZone();
  EXPECT_EQ(dos::ZoneOffset, 0);
  if (old) setenv("TZ", saved.c_str(), 1);
}

}  // namespace
