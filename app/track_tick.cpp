/*
 * Gives the shared ticking flag its single definition, initially false.
 */
#include "app/track_tick.h"

bool TextTrackTicking = false;
