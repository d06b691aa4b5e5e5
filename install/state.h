#pragma once

#include <array>
#include <string>

#include "install/script.h"

// The four parts a script's commands belong to; the second letter of a
// command names one (P, D, C, G).
enum class TPart { Program, Data, Documentation, Graphics };
constexpr int kPartCount = 4;

// What one installation works with: where from, where to, which parts, and
// the script read from the source.
struct TInstallState {
  std::string sourcePath = "A:\\";
  std::array<std::string, kPartCount> paths = {"C:\\OWT3", "C:\\OWT3\\DATA", "C:\\OWT3\\DOC", ""};
  // Only the program part is installed.
  std::array<bool, kPartCount> selected = {true, false, false, false};
  TInstallScript script;

  std::string& Path(TPart part) { return paths[static_cast<int>(part)]; }
  const std::string& Path(TPart part) const { return paths[static_cast<int>(part)]; }
  bool Selected(TPart part) const { return selected[static_cast<int>(part)]; }
};

// The part a command's second letter names; false for any other letter.
bool PartOfLetter(char letter, TPart& part);

// Applies the path lines of the script in order: PROGRAM, DATA and DOC set
// their part's path; other keys are ignored.
void ApplyPathLines(TInstallState& state);
