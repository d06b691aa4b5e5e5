#pragma once
// A benchmark that reads "now" runs on a clock of its own, set to the day its
// element sets are for and running at the host's rate: no result depends on
// the date, and no old-elements box waits for a key that never comes.
#include <chrono>
#include <cmath>

#include "platform/dos/clock.h"

namespace owtbench {

class TBenchClock {
public:
  // unixDay: the program's UTC day number (days since 1970-01-01).
  explicit TBenchClock(double unixDay)
      : clock_(std::chrono::system_clock::time_point(
                   std::chrono::seconds(static_cast<long long>(std::llround(unixDay * 86400)))),
               false),
        scope_(clock_) {}

private:
  dos::TUserClock clock_;
  dos::TScopedClock scope_;
};

}  // namespace owtbench
