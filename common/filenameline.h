#pragma once
#include <cstdint>
#include <string>

#include "platform/tv/inputline.h"

// An input line for a file name. Down, a double click or its browse button
// open "Select File"; before the dialog may close, the name must be a valid
// DOS file name in an existing directory and not one of the program's or
// the system's own.
class TFileNameLine : public tv::TInputLine {
public:
  TFileNameLine(const tv::TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {}

  void HandleEvent(tv::TEvent& event) override;
  bool Valid(std::uint16_t command) override;
};

// Runs "Select File" for the name; unless it was cancelled, the name becomes
// the full name of the chosen file. Returns the command that ended it.
std::uint16_t SelectFile(std::string& fileName);
