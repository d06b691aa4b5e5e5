#pragma once

#include <string>

#include "install/state.h"
#include "install/system.h"

// The script's commands, each with its progress line (line 3 of the status
// window) and its questions. Each returns true when the command succeeded
// or the user chose to go on.

// C and A commands: source\file to target\name, replaced or appended.
bool CopyStep(const TInstallState& state, const std::string& target, const std::string& file,
              const std::string& name, bool append);
// E commands: runs target\archive in target.
bool ExtractStep(const TInstallState& state, const TInstallSystem& system, const std::string& target,
                 const std::string& archive);
// R commands: deletes target\file.
bool RemoveStep(const std::string& target, const std::string& file);
// S commands: room for `megabytes` (as written in the script) on the
// target's drive.
bool SpaceStep(const TInstallSystem& system, const std::string& target, const std::string& megabytes);
// ID: source\file must be there; asks for the disk with the label. The
// source path may change on the way.
bool DiskStep(TInstallState& state, const std::string& file, const std::string& label);

// The free megabytes as the space question shows them: one decimal, at
// least four characters.
std::string FreeMegabytesText(long long freeBytes);
// A number of megabytes as written in the script, in bytes: what a DOS
// reader of reals makes of it (0 when it is no number), times 1000000,
// rounded.
long long RequiredBytes(const std::string& megabytes);
