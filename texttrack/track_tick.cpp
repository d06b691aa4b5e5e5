/*
 * Defines the flag, which starts cleared until a window runs.
 */
#include "texttrack/track_tick.h"

bool TextTrackTicking = false;
