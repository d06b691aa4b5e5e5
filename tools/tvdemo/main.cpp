// tvdemo: menu bar, status line with hints, a dialog, a dialog of every
// control with a message box, and numbered windows on the text-mode
// framework. Alt-X quits.
#include <string>
#include <vector>

#include "platform/tv/tv.h"
#include "tools/tvdemo/controlsdemo.h"

namespace {

using namespace tv;

// Sent by the File menu's items and answered in TDemoApp::HandleEvent.
enum : uint16_t {
  cmDemoDialog = 200,
  cmDemoWindow = 201,
  cmDemoControls = 202,
};

// Attached to menu items and windows; THintStatusLine::Hint turns them into text, and a value
// without a case there shows an empty hint.
enum : uint16_t {
  hcFile = 20,
  hcDialogCmd,
  hcWindowCmd,
  hcExit,
  hcWindowMenu,
  hcTheDialog,
  hcTheWindow,
  hcControlsCmd,
};

// Lines of text in one colour of the owner's palette.
class TDemoText : public TView {
public:
  TDemoText(const TRect& r, std::vector<std::string> lines, uint8_t color)
      : TView(r), lines_(std::move(lines)), color_(color) {}
  void Draw() override {
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
      // Blanks the full row first, so short lines and rows past the last line leave nothing old on
      // screen.
      b.MoveChar(0, ' ', MapColor(color_), size.x);
      // Attribute 0 keeps the colour laid down by MoveChar.
      if (y < static_cast<int>(lines_.size())) b.MoveStr(0, lines_[static_cast<size_t>(y)], 0, size.x);
      WriteLine(0, y, size.x, 1, b);
    }
  }

private:
  std::vector<std::string> lines_;
  uint8_t color_;
};

// Answers the dialog's Enter (the default broadcast) with OK.
class TDemoAccept : public TView {
public:
  // Views do not receive broadcasts by default, so without this bit the Enter broadcast would
  // never arrive.
  explicit TDemoAccept(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
  void Draw() override {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(10), size.x);
    // 0x0E0A packs two palette entries: 0x0A, the 10 of the fill, for plain text and 0x0E for the
    // parts between tildes.
    b.MoveCStr(1, "~Enter~ OK   ~Esc~ Cancel", GetColor(0x0E0A));
    WriteLine(0, 0, size.x, 1, b);
  }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    if (e.what == evBroadcast && e.message.command == cmDefault) {
      // Queues OK as an ordinary command, which ends the modal dialog; clearing the broadcast then
      // keeps other views from answering it as well.
      PutEvent(TEvent::Command(evCommand, cmOK));
      ClearEvent(e);
    }
  }
};

class THintStatusLine : public TStatusLine {
public:
  using TStatusLine::TStatusLine;
  std::string Hint(uint16_t ctx) override {
    switch (ctx) {
      case hcFile: return "Dialog, Window, Exit";
      case hcDialogCmd: return "Open the demo dialog";
      case hcWindowCmd: return "Open a numbered window";
      case hcControlsCmd: return "A dialog with every control";
      case hcExit: return "Leave the demo";
      case hcWindowMenu: return "Zoom, next window, close";
      case hcTheDialog: return "Enter accepts, Esc cancels";
      case hcTheWindow: return "Alt-1..Alt-9 select windows";
      default: return {};
    }
  }
};

class TDemoApp : public TApplication {
public:
  // Both builders are static because the base constructor runs before this class's members are
  // initialised.
  TDemoApp() : TApplication(&TDemoApp::StatusLine, &TDemoApp::MenuBar) {}

  static TMenuBar* MenuBar(TRect r) {
    r.b.y = r.a.y + 1;
    // The + chain is order-dependent: items join the submenu before them, so Dialog to Exit belong
    // to File and Zoom to Close to Window.
    return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF, hcFile) +
                               *new TMenuItem("~D~ialog...", cmDemoDialog, kbF2, hcDialogCmd, "F2") +
                               *new TMenuItem("~W~indow", cmDemoWindow, kbF3, hcWindowCmd, "F3") +
                               *new TMenuItem("~C~ontrols...", cmDemoControls, kbF4, hcControlsCmd, "F4") + NewLine() +
                               *new TMenuItem("E~x~it", cmQuit, kbAltX, hcExit, "Alt-X") +
                               *new TSubMenu("~W~indow", kbAltW, hcWindowMenu) +
                               *new TMenuItem("~Z~oom", cmZoom, kbF5, hcWindowMenu, "F5") +
                               *new TMenuItem("~N~ext", cmNext, kbF6, hcWindowMenu, "F6") +
                               *new TMenuItem("~C~lose", cmClose, kbAltF3, hcWindowMenu, "Alt-F3"));
  }

  static TStatusLine* StatusLine(TRect r) {
    r.a.y = r.b.y - 1;
    // One definition covers all help contexts, so the keys stay the same and only the hint
    // changes. The items with empty text show nothing but still bind F10 and Alt-F3.
    return new THintStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~F1~ Help", kbF1, cmHelp) +
                                      *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                      *new TStatusItem({}, kbF10, cmMenu) +
                                      *new TStatusItem({}, kbAltF3, cmClose));
  }

  void HandleEvent(TEvent& e) override {
    // The base goes first and clears what it handles, so only commands still unanswered reach the
    // switch.
    TApplication::HandleEvent(e);
    if (e.what != evCommand) return;
    switch (e.message.command) {
      case cmDemoDialog: RunDialog(); break;
      case cmDemoWindow: OpenWindow(); break;
      case cmDemoControls: tvdemo::RunControlsDemo(); break;
      // Returns before ClearEvent, leaving an unknown command unconsumed.
      default: return;
    }
    ClearEvent(e);
  }

private:
  // The text is built before the dialog runs, so it counts earlier acceptances: the first opening
  // says 0, and after an OK the next says 1.
  void RunDialog() {
    auto* d = new TDialog(TRect(0, 0, 50, 11), "Demo Dialog");
    d->options |= ofCentered;
    d->helpCtx = hcTheDialog;
    d->Insert(new TDemoText(TRect(3, 2, 47, 6),
                            {"A modal dialog of the text-mode framework.", "",
                             "Box drawing: \xC9\xCD\xBB \xDA\xC4\xBF  shades: \xB0\xB1\xB2\xDB",
                             "Accepted " + std::to_string(accepted_) + " times so far."},
                            6));
    d->Insert(new TDemoAccept(TRect(12, 8, 38, 9)));
    if (ExecuteDialog(d) == cmOK) ++accepted_;
  }

  void OpenWindow() {
    // Counts windows ever opened, so closing one does not free its number.
    int n = ++windows_;
    // Steps the position through nine places: window 3 has k = 2 and starts at (8, 3), while
    // window 10 is back at k = 0 and (2, 1). From 10 on the frame number is 0, as Alt-1 to Alt-9
    // reach only nine.
    int k = (n - 1) % 9;
    auto* w = new TWindow(TRect(2 + 3 * k, 1 + k, 42 + 3 * k, 12 + k), "Window", static_cast<int16_t>(n <= 9 ? n : 0));
    w->helpCtx = hcTheWindow;
    w->Insert(new TDemoText(TRect(2, 2, 38, 5), {"Window " + std::to_string(n), "F5 zooms, F6 moves on,", "Alt-F3 closes."},
                            6));
    InsertWindow(w);
  }

  int accepted_ = 0;
  int windows_ = 0;
};

}  // namespace

int main() {
  // The counters live in this object, so they start at 0 on each run of the program.
  TDemoApp app;
  app.Run();
  return 0;
}
