#pragma once

#include "platform/tv/event.h"

namespace tv {

// Direct keyboard access for long synchronous work (scans, imports,
// printouts) that runs outside the event loop. Both show what was drawn
// first, so progress output stays visible.

// Takes one pending key without waiting; false when none is pending.
// Pending mouse events are dropped on the way. Once the program is asked
// to quit it answers Esc, so long work stops.
bool PollKey(TEvent& event);
// True when a key was pending and it was Esc; any other pending key is
// consumed and lost.
bool EscPressed();

}  // namespace tv
