#pragma once
// The graphics track screen, run from the text program.
#include <string_view>

#include "graphics/trackinputs.h"

inline constexpr std::string_view kGraphicsInitError = "Couldn't initialize graphics mode!";

// The program's parameter record, lists and zone offset as the track
// screen's inputs.
TTrackInputs ProgramTrackInputs();

// Marks the inputs' named satellites and sites, runs the screen until the
// exit key, and clears the marks again. Graphics mode must be open.
void RunTrackScreen(const TTrackInputs& inputs);

// The Track (Graphics) command once its checks passed, on the program's
// inputs: gives up the text
// screen, runs the track screen in graphics mode and takes the text screen
// back, whatever happened. When graphics cannot start, says so in a message
// box and returns false.
bool RunGraphicTrack();
