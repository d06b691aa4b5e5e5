#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "colors.def": the text colours the user chose in Text Colors. Layout,
// little-endian:
//   u16  type key 8100 (the command that edits it)
//   u16  number of palette entries, 79
//   79 bytes, the application palette
//   u16  sum of the 79 bytes, so a damaged file is refused
// Anything else - short, long, another key or count, a wrong sum - is not a
// colour file, and the standard palette stays.
std::vector<uint8_t> EncodeColorsDef(const std::string& palette);
std::optional<std::string> DecodeColorsDef(const std::vector<uint8_t>& bytes);

inline constexpr char kColorsDefName[] = "colors.def";

// The palette in the working directory's colors.def; nullopt when it is
// missing or is not a colour file.
std::optional<std::string> ReadColorsDef();
// Writes colors.def (a new file replaces the old one whole); a DOS code.
int WriteColorsDef(const std::string& palette);
