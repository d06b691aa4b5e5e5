/*
 * Holds a status text and a notice, each cut to kStatusTextWidth, and repaints the status line
 * when one changes. The status text goes with the desktop's help context, so its changes use
 * Refresh, which has the line update itself before drawing; a notice leaves the context alone and
 * is only redrawn.
 */
#include "common/statustext.h"

#include "platform/tv/program.h"
#include "platform/tv/screen.h"
#include "platform/tv/statusline.h"

namespace {

std::string statusText;
std::string notice;

void Redraw() {
  if (tv::TStatusLine* line = tv::TProgram::statusLine) line->DrawView();
  tv::TScreen::Flush();
}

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
  ClearStatusText();
  if (tv::TProgram::deskTop) tv::TProgram::deskTop->helpCtx = hcStatusText;
  statusText.assign(text.substr(0, kStatusTextWidth));
  Refresh();
}

const std::string& StatusText() { return statusText; }

void ShowNotice(std::string_view text) {
  notice.assign(text.substr(0, kStatusTextWidth));
  Redraw();
}

void ClearNotice() {
  if (notice.empty()) return;
  notice.clear();
  Redraw();
}

const std::string& Notice() { return notice; }
