#pragma once

#include "orbit/elements.h"
#include "orbit/propagator.h"
#include "texttrack/track_readout.h"

class TSatellite;
class TSite;

// The clock and the computations of text tracking, without the window:
// each step computes the satellite at the time held from the step before
// and moves that time on, by the interval or to the PC clock.
class TTextTracker {
public:
  // At least one site is present; the satellite and sites are borrowed.
  TTextTracker(TSatellite& satellite, const TSite* primary, const TSite* secondary, double time, double interval);

  // One step. True when the display is to be refreshed from readout(): in
  // real time only once per clock second, and never before a state has
  // been computed.
  bool Step(bool realTime);
  // Makes the interval point forwards or backwards. When the next step's
  // time is just the one shown plus the old interval, it becomes the one
  // shown plus the new one, so turning round moves away from the time shown
  // rather than one more interval the old way.
  void SetDirection(bool forward);
  // The UTC day number of the PC clock now.
  static double ClockNow();

  TSatellite& satellite;
  const TSite* primary;
  const TSite* secondary;
  double time;          // the next step's time
  double previousTime = 0;
  double interval;      // days, signed
  TSatElements elements;  // as last advanced, its epoch the time of the state
  // Why the last state is no use (decayed, invalid elements); the readouts
  // are then empty.
  TOrbitFault fault = TOrbitFault::None;
  TOrbitFault previousFault = TOrbitFault::None;  // of the step before

  // Results of the last refresh.
  TSatReadout sat;
  TSiteReadout primaryView, secondaryView;
  bool primaryVisible = false, secondaryVisible = false;
  bool VisibleFromEither() const { return primaryVisible || secondaryVisible; }

private:
  void Refresh();
};
