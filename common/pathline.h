#pragma once
#include <cstdint>
#include <string>

#include "common/helpctx.h"
#include "platform/tv/inputline.h"

// An input line for a folder. Down, a double click or its browse button
// open "Select Path"; before the dialog may close, a folder that does not
// exist is offered to be created. With mustExist (the installer's source)
// the question is whether to go on with the path as it is.
class TPathInputLine : public tv::TInputLine {
public:
  TPathInputLine(const tv::TRect& bounds, int aMaxLen, bool aMustExist = false,
                 std::uint16_t aMessageHelpCtx = 76)
      : TInputLine(bounds, aMaxLen), mustExist(aMustExist), messageHelpCtx(aMessageHelpCtx) {}

  void HandleEvent(tv::TEvent& event) override;
  bool Valid(std::uint16_t command) override;

  bool mustExist;
  // The help context of the line's messages and of "Select Path" (0 in the
  // installer, which has no help).
  std::uint16_t messageHelpCtx;
};

// Runs "Select Path" for the path; unless it was cancelled, the path becomes
// the dialog's directory name. Returns the command that ended it.
std::uint16_t SelectPath(std::string& path, std::uint16_t helpCtx = hcAbout);
