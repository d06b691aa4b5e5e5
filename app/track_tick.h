#pragma once

// Set while the text track window runs: the application's idle processing
// then broadcasts cmTrackTick to the desktop on every idle pass.
extern bool TextTrackTicking;
