#pragma once

// Set while the text track window runs modally: the application's idle
// processing then broadcasts cmTrackTick to the desktop on every idle pass.
// It lives here, below the application, so the window can set it and the
// application can read it.
extern bool TextTrackTicking;
