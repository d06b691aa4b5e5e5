#pragma once

// The text track folder: the text track window with its Track Time
// dialog, and the ephemeris listing it prints.
#include "texttrack/ephemeris.h"
#include "texttrack/text_tracker.h"
#include "texttrack/texttrack_dialog.h"
#include "texttrack/track_commands.h"
#include "texttrack/track_entry.h"
#include "texttrack/track_readout.h"
#include "texttrack/track_texts.h"
#include "texttrack/track_time.h"
