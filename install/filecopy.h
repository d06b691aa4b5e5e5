#pragma once

#include <string>

// Block size of copies: the most one DOS read moves.
constexpr std::size_t kCopyBlock = 65535;

// Copies a file to a target (replaced), or appends it to the target's end
// (made when missing). The new target takes the place of the old one in one
// rename once every byte is written, so a failed or repeated attempt never
// leaves a half-written or twice-appended file. A copied program stays
// executable. Returns 0 or the DOS code of the first failure.
int CopyInstallFile(const std::string& from, const std::string& to, bool append);

// A file name from the script must name a file inside its folder: 0, 2 for
// an empty name, 3 for one that reaches outside (a drive, the root, "..").
int CheckScriptName(const std::string& name);

// True when the script's name, inside the target folder (DOS paths), is
// reached through no folder link that leads out of the target.
bool TargetStaysInside(const std::string& target, const std::string& name);

// folder + "\" + name.
std::string JoinPath(const std::string& folder, const std::string& name);
