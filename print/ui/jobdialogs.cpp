/*
 * Gives print jobs their questions, messages and status window through the framework's boxes and
 * desktop. A single TPrintDialogs object, a function static built on first use, is handed to
 * SetPrintPrompts by address and stays valid until the program ends. The status window is inserted
 * in the desktop, not run modally, so the job goes on while it shows. OpenStatus, SetStatus and
 * CloseStatus share the pointers to it, and null pointers mean that no window is open.
 */
#include <string>

#include "common/dynamictext.h"
#include "common/helpctx.h"
#include "common/messagebox.h"
#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "print/printjob.h"
#include "print/printprompts.h"
#include "print/ui/printdialogs.h"

namespace {

// What a print job asks and shows, in the framework's boxes.
class TPrintDialogs final : public TPrintPrompts {
public:
  bool AskOverwrite() override {
    // As in Turbo Vision's static text, \x03 centres the line it starts, so it is repeated after
    // the \r. An answer other than Yes keeps the file.
    return MessageBox("\x03The printer output file designated already exists...\r\x03"
                      "Should that file be overwritten?",
                      mfWarning | mfYesButton | mfNoButton, hcPrintFileExists) == tv::cmYes;
  }

  int AskRetry(int ioResult, bool printer) override {
    const std::string text = "\x03" + PrintErrorText(ioResult, printer) +
                             "\r\x03Please correct the problem \r\x03Press RETURN when corrected or\r\x03"
                             "ESC to cancel";
    const std::uint16_t answer = tv::MessageBoxRect(tv::TRect(1, 1, 1 + 49, 1 + 9), text, {},
                                                    mfWarning | mfOKButton | mfCancelButton, hcCannotPrint);
    // Whatever ends the box other than OK cancels the job.
    return answer == tv::cmOK ? kJobRetry : kJobCanceled;
  }

  void OpenStatus(const std::string& title) override {
    // Closing first hands the focus back to the earlier view before previous is overwritten.
    CloseStatus();
    tv::TDeskTop* desk = tv::TProgram::deskTop;
    // With no desktop the pointers stay null, and SetStatus and CloseStatus then do nothing.
    if (!desk) return;
    auto* w = new tv::TDialog(tv::TRect(5, 3, 75, 8), title);
    w->flags = tv::wfMove;  // can be moved, not closed
    w->Insert(new tv::TStaticText(tv::TRect(30, 1, 40, 2), "  STATUS:"));
    statusText = new TDynamicText(tv::TRect(4, 2, 66, 3), "");
    w->Insert(statusText);
    // Read before Insert, which can change the desktop's current view.
    previous = desk->Current();
    desk->Insert(w);
    window = w;
    // The view underneath keeps its active look while the window shows.
    if (previous) previous->SetState(tv::sfActive, true);
  }

  void SetStatus(const std::string& text) override {
    if (statusText) statusText->SetText(text);
  }

  void CloseStatus() override {
    if (!window) return;
    tv::TProgram::deskTop->Delete(window);
    window = nullptr;
    // The text view belongs to the window just removed, so a late SetStatus must find null here.
    statusText = nullptr;
    if (previous) {
      previous->Select();
      previous->SetState(tv::sfActive, true);
      previous->SetState(tv::sfSelected, true);
      previous->SetState(tv::sfFocused, true);
    }
    previous = nullptr;
  }

  void Spooled(const std::string& spoolFile, bool queueFound) override {
    MessageBox(SpooledText(spoolFile, queueFound), mfInformation | mfOKButton, hcCannotPrint);
  }

private:
  tv::TDialog* window = nullptr;
  TDynamicText* statusText = nullptr;
  tv::TView* previous = nullptr;
};

TPrintPrompts& FrameworkPrintPrompts() {
  static TPrintDialogs dialogs;
  return dialogs;
}

}  // namespace

void InstallPrintDialogs() { SetPrintPrompts(&FrameworkPrintPrompts()); }
