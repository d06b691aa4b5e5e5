#pragma once

#include <cstdint>
#include <vector>

// Every help context the program's views, dialogs and messages carry: each
// must open a topic of its own in OWT3.HLP.
const std::vector<uint16_t>& ProgramHelpContexts();
