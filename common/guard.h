#pragma once
#include <string_view>

// Ends the program when a global object that must not exist yet already
// exists: an internal fault that nothing could safely carry on from. The
// screen is cleared, "Reallocation of existing variable: " and the
// description are written on one line, and the program exits with code 0.
[[noreturn]] void GuardAllocation(std::string_view description);

// Run before the message is written, so a full-screen display can give the
// terminal back first. The program sets it once at start-up.
using TGuardCleanup = void (*)();
void SetGuardCleanup(TGuardCleanup cleanup);
