#pragma once

// The text track folder: the text track window with its Track Time
// dialog, and the ephemeris listing it prints.
#include "texttrack/ephemeris.h"
#include "texttrack/text_tracker.h"
#include "texttrack/texttrack_dialog.h"
#include "texttrack/track_commands.h"
#include "texttrack/track_readout.h"
#include "texttrack/track_texts.h"
#include "texttrack/track_tick.h"
#include "texttrack/track_time.h"

// View / Track (Text): opens the text track window on the desktop for the
// primary satellite and sites of the settings (Params, the master lists),
// runs it modally with TextTrackTicking set, and writes the track time and
// real-time choice back to the settings when it closes. Warns and returns
// at once when no site or no primary satellite is found.
void ExecTextTrack();
