#pragma once

// One step of tracking, as the text track window (F3) and the track screen
// (F2) both take it on each clock tick: the step's time (here), the
// satellite's state at it (TSatellite::ComputeState, by the view), and in
// real time the radio's feed (FeedRadio, radio_control.h), which reads that
// state instead of propagating the moment again.

// The next step's time: the clock's UTC now in real time, else one
// interval on; never before day 1.
double NextTrackTime(double time, double interval, bool realTime);
