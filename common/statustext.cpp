/*
 * Holds one text and switches the desktop's help context so that the status line fetches it.
 * Refresh flushes the screen at once, so the text is visible before long work begins.
 */
#include "common/statustext.h"

#include "platform/tv/program.h"
#include "platform/tv/screen.h"
#include "platform/tv/statusline.h"

namespace {

std::string statusText;

void Refresh() {
  if (tv::TStatusLine* line = tv::TProgram::statusLine) {
    line->Update();
    line->DrawView();
  }
  tv::TScreen::Flush();
}

}  // namespace

void ClearStatusText() {
  if (tv::TProgram::deskTop) tv::TProgram::deskTop->helpCtx = 0;
  statusText.clear();
  Refresh();
}

void ShowStatusText(std::string_view text) {
  // The context passes through 0, so Update meets a changed context even when one text directly
  // follows another.
  ClearStatusText();
  if (tv::TProgram::deskTop) tv::TProgram::deskTop->helpCtx = hcStatusText;
  statusText.assign(text.substr(0, kStatusTextWidth));
  Refresh();
}

const std::string& StatusText() { return statusText; }
