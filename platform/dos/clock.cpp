#include "platform/dos/clock.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>

namespace dos {

std::int32_t ZoneOffset = 0;

namespace {

const TSystemClock kSystemClock;
const TClock* currentClock = &kSystemClock;

// 2038-01-01 00:00:00: the clock's dates end with 2037.
constexpr std::int64_t kEndOfClock = 2145916800;

}  // namespace

double UtcNowDays() { return LocalToUtc(CurrentTime() / 86400.0); }

double UtcToLocal(double t) { return t - ZoneOffset / 86400.0; }
double LocalToUtc(double t) { return t + ZoneOffset / 86400.0; }

std::int32_t UtcSecondsToLocal(std::int32_t seconds) {
  // 32-bit arithmetic that wraps rather than overflowing.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds) - static_cast<std::uint32_t>(ZoneOffset));
}

std::int32_t TimeZoneOffset(const char* tz, std::int32_t hostOffset) {
  if (tz == nullptr) return hostOffset;
  std::string_view s(tz);
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto sign = [](char c) { return c == '+' || c == '-'; };
  if (s.size() < 4 || !letter(s[0]) || !letter(s[1]) || !letter(s[2])) return hostOffset;
  if (!sign(s[3]) && !digit(s[3])) return hostOffset;
  if (!digit(s[3]) && !(s.size() > 4 && digit(s[4]))) return hostOffset;
  s.remove_prefix(3);
  bool negative = false;
  if (sign(s[0])) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int hours = s[0] - '0';
  if (s.size() > 1 && digit(s[1])) hours = hours * 10 + (s[1] - '0');
  // No zone lies further from Greenwich than a day.
  if (hours > 24) return hostOffset;
  std::int32_t offset = hours * 3600;
  return negative ? -offset : offset;
}

void ParseTimeZone() {
  // The host's own offset now, by its rules: those TZ names from the host's
  // zone database, else the host's local zone.
  auto hostOffset = [] {
    tzset();
    // The offset at the program's now: a set clock may lie in the other
    // half of the year's summer time.
    std::time_t now = std::chrono::system_clock::to_time_t(currentClock->UtcNow());
    std::tm local{}, utc{};
    localtime_r(&now, &local);
    gmtime_r(&now, &utc);
    int days = local.tm_yday - utc.tm_yday;
    if (local.tm_year != utc.tm_year) days = local.tm_year > utc.tm_year ? 1 : -1;
    std::int32_t east = ((days * 24 + local.tm_hour - utc.tm_hour) * 60 + local.tm_min - utc.tm_min) * 60 +
                        (local.tm_sec - utc.tm_sec);
    return -east;
  };
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) {
    ZoneOffset = hostOffset();
    return;
  }
  // A TZ in the program's own form is read by its own rule; one of those
  // the rule refuses (a zone beyond a day) counts as not set, so the host's
  // zone is asked with TZ away.
  constexpr std::int32_t kUnread = std::numeric_limits<std::int32_t>::min();
  std::int32_t own = TimeZoneOffset(tz, kUnread);
  if (own != kUnread) {
    ZoneOffset = own;
    return;
  }
  const std::string saved = tz;
  bool ownForm = saved.size() >= 4 && std::isalpha(static_cast<unsigned char>(saved[0])) &&
                 std::isalpha(static_cast<unsigned char>(saved[1])) &&
                 std::isalpha(static_cast<unsigned char>(saved[2])) &&
                 (saved[3] == '+' || saved[3] == '-' || std::isdigit(static_cast<unsigned char>(saved[3])));
  if (!ownForm) {
    ZoneOffset = hostOffset();
    return;
  }
  unsetenv("TZ");
  tzset();
  ZoneOffset = hostOffset();
  setenv("TZ", saved.c_str(), 1);
  tzset();
}

std::chrono::system_clock::time_point TSystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

TUserClock::TUserClock(std::chrono::system_clock::time_point start, bool still)
    : start_(start), began_(std::chrono::steady_clock::now()), still_(still) {}

std::chrono::system_clock::time_point TUserClock::UtcNow() const {
  if (still_) return start_;
  return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::steady_clock::now() -
                                                                                 began_);
}

void SetClock(const TClock* clock) { currentClock = clock != nullptr ? clock : &kSystemClock; }

const TClock& GetClock() { return *currentClock; }

const TUserClock* UserClock() { return dynamic_cast<const TUserClock*>(currentClock); }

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
