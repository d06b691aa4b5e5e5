/*
 * Works out the time of the next tracking step, at least 1.
 */
#include "radio/tracking_step.h"

#include "platform/dos/clock.h"

double NextTrackTime(double time, double interval, bool realTime) {
  const double next = realTime ? dos::UtcNowDays() : time + interval;
  return next < 1 ? 1 : next;
}
