#pragma once
// Where the track screen is shown: OWT_GRAPHICS in the environment, else
// GRAPHICS in orbwatch.ini — "window", "terminal", "none" or "auto" (the
// window where a display is found, else the terminal).
#include <optional>
#include <string_view>

#include "platform/bgi/graph.h"

inline constexpr const char* kGraphicsKey = "GRAPHICS";
inline constexpr const char* kGraphicsVariable = "OWT_GRAPHICS";

// The backend a value names, without regard to case; nothing for any other
// value.
std::optional<bgi::TBackendKind> ParseGraphicsChoice(std::string_view value);

// The choice the user made; nothing when none was made, so the graphics
// library's own choice holds.
std::optional<bgi::TBackendKind> GraphicsChoice();
