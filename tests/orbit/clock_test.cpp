/*
 * Checks that CurrentTime gives whole seconds since 1970, moved to local wall time by the global
 * ZoneOffset, and -1 where it has no valid time to give. The tests put a clock of their own in
 * place through TScopedClock and guard ZoneOffset, because either change would otherwise outlast
 * the test. The last one lets the scope end and expects the host's time again.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "orbit/clock.h"
#include "orbit/timebase.h"

namespace {

struct ZoneGuard {
  std::int32_t saved = ZoneOffset;
  ~ZoneGuard() { ZoneOffset = saved; }
};

TEST(CurrentTime, ShowsTheWallTimeOfTheZoneAndConvertsBackToUtc) {
  ZoneGuard guard;
  TFixedClock clock(951782400 + 3723);  // 2000-02-29 01:02:03 UTC
  TScopedClock use(clock);
  // The offset is subtracted, so 18000 puts the wall clock five hours behind UTC and -3600 one
  // hour ahead.
  for (std::int32_t zone : {0, 18000, -3600, -43200}) {
    ZoneOffset = zone;
    std::int32_t wall = CurrentTime();
    EXPECT_EQ(wall, 951782400 + 3723 - zone);
    EXPECT_DOUBLE_EQ(LocalToUtc(SecondsToDays(wall)), SecondsToDays(951782400 + 3723));
  }
  clock.Advance(60);
  ZoneOffset = 0;
  EXPECT_EQ(CurrentTime(), 951782400 + 3783);
}

TEST(CurrentTime, OutsideTheClockRangeIsMinusOne) {
  ZoneGuard guard;
  ZoneOffset = 0;
  TFixedClock clock(0);
  TScopedClock use(clock);
  EXPECT_EQ(CurrentTime(), -1);
  clock.Set(2145916800);  // 2038-01-01
  EXPECT_EQ(CurrentTime(), -1);
  clock.Set(100);
  // 100 - 3600 is -3500, although the UTC time alone would be valid.
  ZoneOffset = 3600;  // local wall time would lie before 1970
  EXPECT_EQ(CurrentTime(), -1);
}

TEST(CurrentTime, FractionsOfASecondAreDropped) {
  struct Half final : TClock {
    std::chrono::system_clock::time_point UtcNow() const override {
      // 1000000999 ms is 1000000.999 s, which rounding would turn into 1000001.
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(1000000999));
    }
  } clock;
  ZoneGuard guard;
  ZoneOffset = 0;
  TScopedClock use(clock);
  EXPECT_EQ(CurrentTime(), 1000000);
}

TEST(Clock, ScopedClockRestoresTheHostClock) {
  ZoneGuard guard;
  ZoneOffset = 0;
  {
    TFixedClock clock(1000);
    TScopedClock use(clock);
    EXPECT_EQ(CurrentTime(), 1000);
  }
  auto host = std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(CurrentTime()), static_cast<double>(host), 5);
}

}  // namespace
