/*
 * Builds a modal dialog from option bits and runs it until a command closes it. MessageBox only
 * works out a centred rectangle and hands over to MessageBoxRect, which creates the dialog, its
 * text and its button row. Both ask BoxOwner for the same group, so the rectangle is computed in
 * the coordinates of the group that runs the box.
 */
#include "platform/tv/msgbox.h"

#include <memory>

#include "platform/tv/button.h"
#include "platform/tv/commands.h"
#include "platform/tv/dialog.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"

namespace tv {

namespace {
// Falls back to whichever group exists, so the result is null only when there is neither a desktop
// nor an application.
TGroup* BoxOwner(uint16_t options) {
  TGroup* desk = TProgram::deskTop;
  TGroup* app = TProgram::application;
  TGroup* owner = (options & mfInsertInApp) ? app : desk;
  return owner != nullptr ? owner : (desk != nullptr ? desk : app);
}

constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;
}  // namespace

const char* MessageBoxTitle(uint16_t options) {
  static const char* const titles[] = {"Warning", "Error", "Information", "Confirm"};
  // The mask keeps the index within 0..3 whatever other option bits are set.
  return titles[options & 3];
}

uint16_t MessageBoxRect(const TRect& r, const std::string& text, const std::vector<TFormatArg>& args,
                        uint16_t options, uint16_t helpCtx) {
  TGroup* owner = BoxOwner(options);
  if (owner == nullptr) return cmCancel;

  // Ownership stays here: ExecView gets a plain pointer and the dialog is destroyed on return.
  auto dialog = std::make_unique<TDialog>(r, MessageBoxTitle(options));
  dialog->helpCtx = helpCtx;
  TRect textArea(3, 2, dialog->size.x - 2, dialog->size.y - 3);
  dialog->Insert(new TStaticText(textArea, FormatStr(text, args)));

  static const char* const names[] = {"~Y~es", "~N~o", "O~K~", "Cancel"};
  static const uint16_t commands[] = {cmYes, cmNo, cmOK, cmCancel};
  std::vector<TButton*> buttons;
  // Bit 8 + i selects entry i of both tables, so their order must match the mf button bits;
  // mfOKCancel (0x0C00) picks entries 2 and 3.
  for (int i = 0; i < 4; ++i)
    if (options & (0x0100 << i))
      buttons.push_back(new TButton(TRect(0, 0, kButtonWidth, 2), names[i], commands[i], bfNormal));
  // The last button has no gap after it: two buttons take 2 * 12 - 2 = 22 columns, which in a
  // 40-wide box start at x = 9 and x = 21.
  int rowWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
  int x = (dialog->size.x - rowWidth) / 2;
  int y = dialog->size.y - 3;
  for (TButton* b : buttons) {
    b->MoveTo(x, y);
    dialog->Insert(b);
    x += kButtonWidth + kButtonGap;
  }
  // The last inserted button is current; the next one in Tab order is the first.
  if (!buttons.empty()) dialog->SelectNext(false);
  uint16_t result = owner->ExecView(dialog.get());
  return result;
}

uint16_t MessageBox(const std::string& text, const std::vector<TFormatArg>& args, uint16_t options,
                    uint16_t helpCtx) {
  TGroup* owner = BoxOwner(options);
  if (owner == nullptr) return cmCancel;
  TRect r(0, 0, 40, 9);
  // On an 80 by 23 desktop this moves the box to (20, 7).
  r.Move((owner->size.x - r.Width()) / 2, (owner->size.y - r.Height()) / 2);
  return MessageBoxRect(r, text, args, options, helpCtx);
}

}  // namespace tv
