/*
 * Lets a non-modal dialog close itself on Esc or Cancel, and puts windows on the desktop without
 * opening a second one of the same kind.
 */
#include "platform/tv/modelessdialog.h"

#include "platform/tv/desktop.h"
#include "platform/tv/keys.h"
#include "platform/tv/program.h"

namespace tv {

TModelessDialog::TModelessDialog(const TRect& bounds, std::string_view aTitle) : TDialog(bounds, aTitle) {}

void TModelessDialog::HandleEvent(TEvent& event) {
  if (!(state & sfModal)) {
    const bool esc = event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
    const bool cancel = event.what == evCommand && event.message.command == cmCancel &&
                        (event.message.infoPtr == nullptr || event.message.infoPtr == this);
    if (esc || cancel) {
      // The event belongs to the caller and must be used up before Close, as no member may be
      // touched afterwards.
      ClearEvent(event);
      Close();  // may delete this
      return;
    }
  }
  TDialog::HandleEvent(event);
}

TWindow* OpenModeless(TWindow* w, const std::function<bool(TView*)>& same) {
  TGroup* desk = TProgram::deskTop;
  if (desk != nullptr && same) {
    // w never counts as its own match, or it would be deleted and then selected.
    if (TView* there = desk->FirstThat([&](TView* v) { return v != w && same(v); })) {
      delete w;
      there->Select();
      return static_cast<TWindow*>(there);
    }
  }
  if (TProgram::application == nullptr) {
    delete w;
    return nullptr;
  }
  return TProgram::application->InsertWindow(w);
}

}  // namespace tv
