/*
 * Turns the user's setting into a graphics backend, asking the environment before the settings
 * file.
 */
#include "graphics/graphics_backend.h"

#include <cstdlib>
#include <string>

#include "store/extsettings.h"

// Blanks and tabs are dropped anywhere in the value, so " Win dow" also means window.
std::optional<bgi::TBackendKind> ParseGraphicsChoice(std::string_view value) {
  std::string v;
  for (char c : value)
    if (c != ' ' && c != '\t') v += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (v == "window") return bgi::TBackendKind::Window;
  if (v == "terminal") return bgi::TBackendKind::Terminal;
  if (v == "none") return bgi::TBackendKind::None;
  if (v == "auto") return bgi::TBackendKind::Automatic;
  return std::nullopt;
}

std::optional<bgi::TBackendKind> GraphicsChoice() {
  if (const char* env = std::getenv(kGraphicsVariable); env && *env) {
    // An unknown value in the environment does not end the search; the settings file is still
    // asked.
    if (auto kind = ParseGraphicsChoice(env)) return kind;
  }
  if (ExtSettings) {
    if (auto value = ExtSettings->Find(kGraphicsKey)) return ParseGraphicsChoice(*value);
  }
  return std::nullopt;
}
