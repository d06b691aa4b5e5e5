#include "platform/dos/clock.h"

#include <cstdlib>
#include <string_view>

namespace dos {

std::int32_t ZoneOffset = 0;

namespace {

const TSystemClock kSystemClock;
const TClock* currentClock = &kSystemClock;

// 2038-01-01 00:00:00: the clock's dates end with 2037.
constexpr std::int64_t kEndOfClock = 2145916800;

}  // namespace

double UtcToLocal(double t) { return t - ZoneOffset / 86400.0; }
double LocalToUtc(double t) { return t + ZoneOffset / 86400.0; }

std::int32_t UtcSecondsToLocal(std::int32_t seconds) {
  // 32-bit arithmetic that wraps rather than overflowing.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds) - static_cast<std::uint32_t>(ZoneOffset));
}

std::int32_t TimeZoneOffset(const char* tz) {
  if (tz == nullptr) return 0;
  std::string_view s(tz);
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto sign = [](char c) { return c == '+' || c == '-'; };
  if (s.size() < 4 || !letter(s[0]) || !letter(s[1]) || !letter(s[2])) return 0;
  if (!sign(s[3]) && !digit(s[3])) return 0;
  if (!digit(s[3]) && !(s.size() > 4 && digit(s[4]))) return 0;
  s.remove_prefix(3);
  bool negative = false;
  if (sign(s[0])) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int hours = s[0] - '0';
  if (s.size() > 1 && digit(s[1])) hours = hours * 10 + (s[1] - '0');
  std::int32_t offset = hours * 3600;
  return negative ? -offset : offset;
}

void ParseTimeZone() { ZoneOffset = TimeZoneOffset(std::getenv("TZ")); }

std::chrono::system_clock::time_point TSystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

void SetClock(const TClock* clock) { currentClock = clock != nullptr ? clock : &kSystemClock; }

const TClock& GetClock() { return *currentClock; }

TScopedClock::TScopedClock(const TClock& clock) : previous_(currentClock) { SetClock(&clock); }
TScopedClock::~TScopedClock() { SetClock(previous_); }

std::int32_t CurrentTime() {
  using namespace std::chrono;
  // Whole seconds, as the PC clock shows them (fractions dropped).
  std::int64_t utc = floor<seconds>(currentClock->UtcNow().time_since_epoch()).count();
  std::int64_t wall = utc - ZoneOffset;
  if (wall <= 0 || wall >= kEndOfClock) return -1;
  return static_cast<std::int32_t>(wall);
}

}  // namespace dos
