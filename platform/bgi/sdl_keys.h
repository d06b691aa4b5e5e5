#pragma once
// Turns window events into PC keystrokes: a character, or 0 then the scan
// code of an extended key.
#include <SDL.h>

#include <cstdint>

namespace bgi::detail {

// Writes up to two bytes to out; returns how many.
int TranslateSdlEvent(const SDL_Event& event, std::uint8_t out[2]);

}  // namespace bgi::detail
