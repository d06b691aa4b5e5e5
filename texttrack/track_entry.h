#pragma once

// View / Track (Text): opens the text track window on the desktop for the
// primary satellite and sites of the settings (Params, the master lists),
// runs it modally, stepping on the clock tick, and writes the track time and
// real-time choice back to the settings when it closes. Warns and returns
// at once when no site or no primary satellite is found. This header is all
// the application needs: the entry, none of the window's names.
void ExecTextTrack();
