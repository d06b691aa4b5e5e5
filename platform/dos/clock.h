#pragma once

#include <chrono>
#include <cstdint>

// The PC clock and the time zone. The PC shows local time; ZoneOffset turns
// it into UTC. The program reads "now" only through CurrentTime, which asks
// the clock set here; tests set a clock of their own.
namespace dos {

// Seconds the local zone lies west of Greenwich: local = UTC - ZoneOffset.
extern std::int32_t ZoneOffset;

// Day numbers and Unix seconds between UTC and local time.
double UtcToLocal(double t);
double LocalToUtc(double t);
std::int32_t UtcSecondsToLocal(std::int32_t seconds);

// Sets ZoneOffset from the environment variable TZ: a TZ of three letters
// and hours ("EST5EDT", "CET-1") by that rule; a TZ the rule cannot read
// (a zone of the host's database, "America/New_York"), a missing one, or
// one beyond 24 hours takes the host's own offset now.
void ParseTimeZone();
// The rule of ParseTimeZone applied to a TZ value: its offset, or
// hostOffset when tz is missing, not of that form or beyond 24 hours.
std::int32_t TimeZoneOffset(const char* tz, std::int32_t hostOffset = 0);

class TClock {
public:
  virtual ~TClock() = default;
  // The true UTC instant now.
  virtual std::chrono::system_clock::time_point UtcNow() const = 0;
};

// The host's clock.
class TSystemClock final : public TClock {
public:
  std::chrono::system_clock::time_point UtcNow() const override;
};

// A clock that stands still at the time it is given (UTC Unix seconds).
class TFixedClock final : public TClock {
public:
  explicit TFixedClock(std::int64_t utcSeconds = 0) : seconds_(utcSeconds) {}
  void Set(std::int64_t utcSeconds) { seconds_ = utcSeconds; }
  void Advance(std::int64_t deltaSeconds) { seconds_ += deltaSeconds; }
  std::chrono::system_clock::time_point UtcNow() const override {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds_));
  }

private:
  std::int64_t seconds_;
};

// The clock the user set (--clock, OWT_CLOCK): it starts at the time given
// and runs on at the host's rate, or stands still there.
class TUserClock final : public TClock {
public:
  TUserClock(std::chrono::system_clock::time_point start, bool still);
  std::chrono::system_clock::time_point UtcNow() const override;
  bool Still() const { return still_; }

private:
  std::chrono::system_clock::time_point start_;
  // Only the rate is taken from the host: a monotonic clock, which no change
  // of the host's date moves.
  std::chrono::steady_clock::time_point began_;
  bool still_;
};

// Makes clock the one CurrentTime reads (not owned); nullptr returns to the
// host clock.
void SetClock(const TClock* clock);
const TClock& GetClock();
// The user's clock when it is the one in use, else nullptr.
const TUserClock* UserClock();

// Sets a clock for one scope and restores the previous one after it.
class TScopedClock {
public:
  explicit TScopedClock(const TClock& clock);
  ~TScopedClock();
  TScopedClock(const TScopedClock&) = delete;
  TScopedClock& operator=(const TScopedClock&) = delete;

private:
  const TClock* previous_;
};

// The PC clock's wall time as Unix seconds with no zone applied. The PC runs
// on local time, UTC - ZoneOffset, so LocalToUtc(SecondsToDays(CurrentTime()))
// is the true UTC now. -1 when the wall time lies outside 1970..2037.
std::int32_t CurrentTime();

// The one "UTC now" of the program: LocalToUtc(SecondsToDays(CurrentTime())),
// a day number.
double UtcNowDays();

}  // namespace dos
