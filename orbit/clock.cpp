#include "orbit/clock.h"

#include <limits>

#include "orbit/timebase.h"

namespace {

const TSystemClock kSystemClock;
const TClock* currentClock = &kSystemClock;

}  // namespace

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
  if (wall <= 0 || wall > std::numeric_limits<std::int32_t>::max()) return -1;
  // Through the broken-down record, as the clock's date and time are read.
  TTimeRec rec;
  UnixToTimeRec(static_cast<std::int32_t>(wall), rec);
  return TimeRecToUnix(rec);
}
