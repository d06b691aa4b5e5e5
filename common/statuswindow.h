#pragma once
#include <string_view>

// The "[ SYSTEM STATUS ]" progress windows of long jobs: a stack of up to
// five, each 50 by 7 and centred in the desktop, with five lines of text.
// They never take the focus; closing one gives the focus back to the view
// that had it when the window opened.

constexpr int kStatusWindowSlots = 5;

void OpenStatusWindow(std::string_view line1, std::string_view line2 = {},
                      std::string_view line3 = {}, std::string_view line4 = {},
                      std::string_view line5 = {});
// Replaces line n (1..5) of the top window.
void SetStatusLine(std::string_view text, int n);
void CloseStatusWindow();

// How many windows are open (opens not yet closed).
int StatusWindowDepth();
// Forgets every window without touching the screen (start-up state).
void ResetStatusWindows();
