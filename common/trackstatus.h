#pragma once

#include <functional>
#include <string>
#include <vector>

#include "orbit/elements.h"
#include "orbit/propagator.h"

// The status line the tracking views share: the text track window shows it
// in its free area (rows 16 to 21, columns 45 to 76: one line, row 19), the
// track screen in its bottom window under the help lines. Each feature that has something to say about
// the tracked satellite registers a source once; the views ask every source
// at each refresh and show the non-empty texts in the sources' order,
// separated by two blanks, cut to the room they have. A source that has
// nothing to say returns "", and the line shows nothing of it.
//
//   int id = RegisterTrackStatus(kTrackStatusElementAge, [](const TTrackStatusContext& c) {
//     return "Age: " + ...;
//   });
//   ...
//   UnregisterTrackStatus(id);  // when the feature goes away (tests, shutdown)
//
// The model's own text ("Model: SGP4/SDP4" while SGP4 runs, nothing with the
// classic model) is registered from the start.

// What the sources get: the satellite's elements, the model that computed
// its state, the time shown and whether that state is of use.
struct TTrackStatusContext {
  const TSatElements* elements = nullptr;
  TOrbitModel model = TOrbitModel::Classic;
  double time = 0;  // UTC day number
  TOrbitFault fault = TOrbitFault::None;
  // A view that shows one order's texts in rows of its own (the text track
  // window's radio and rotator rows) leaves that order out of its line.
  int omitOrder = 0;
};

using TTrackStatusSource = std::function<std::string(const TTrackStatusContext&)>;

// Where a text stands on the line; sources of one order keep the order of
// their registration.
enum : int {
  kTrackStatusModel = 100,
  kTrackStatusElementAge = 200,
  kTrackStatusRadio = 300,
};

// Returns the source's id; sources are asked on the UI thread.
int RegisterTrackStatus(int order, TTrackStatusSource source);
void UnregisterTrackStatus(int id);

// The non-empty texts in order, and the line made of them (at most width
// characters).
std::vector<std::string> TrackStatusTexts(const TTrackStatusContext& context);
std::string TrackStatusLine(const TTrackStatusContext& context, std::size_t width);

// What a view says once instead of the numbers of a state that is no
// orbit: the satellite has come down, or its elements are no orbit at all.
inline constexpr const char* kSatelliteDecayedText = "Satellite has decayed.";
inline constexpr const char* kInvalidElementsText = "Satellite elements are invalid.";
// The text of a fault; "" for none.
const char* OrbitFaultText(TOrbitFault fault);
