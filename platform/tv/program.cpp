/*
 * Runs the application and its event loop on one screen. GetEvent hands out queued events first;
 * with none queued it shows the screen, waits for input, and calls Idle when nothing came and no
 * button is held. HandleEvent turns Alt with a digit into a window selection and cmQuit into the
 * end of the modal run. The constructor opens the screen before it sizes itself and builds the
 * desktop and bars, which other code reaches through static pointers.
 */
#include "platform/tv/program.h"

#include <memory>

#include "platform/tv/clocktick.h"
#include "platform/tv/cursesscreen.h"
#include "platform/tv/keys.h"
#include "platform/tv/quitrequest.h"
#include "platform/tv/screen.h"

namespace tv {

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
int TProgram::appPalette = apColor;
int TProgram::eventTimeoutMs = 50;

TProgram::TProgram(TStatusLineBuilder sl, TMenuBarBuilder mb, TDeskTopBuilder dt) : TGroup(TRect(0, 0, 0, 0)) {
  if (!TScreen::IsOpen()) TScreen::Open(CreateTerminalScreen());
  application = this;
  curCommandSet = InitialCommands();
  commandSetChanged = false;
  appPalette = TScreen::Backend()->HasColor() ? apColor : apMonochrome;
  SetBounds(TRect(TPoint{0, 0}, TScreen::Size()));
  state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  options = 0;
  TScreen::Clear();
  if (dt && (deskTop = dt(GetExtent())) != nullptr) Insert(deskTop);
  if (sl && (statusLine = sl(GetExtent())) != nullptr) Insert(statusLine);
  if (mb && (menuBar = mb(GetExtent())) != nullptr) Insert(menuBar);
}

TProgram::~TProgram() {
  // The terminal goes back first, so taking the views down draws nothing.
  TScreen::Close();
  // A program built later has put itself in application; its pointers must survive the end of this
  // one.
  if (application == this) {
    application = nullptr;
    deskTop = nullptr;
    menuBar = nullptr;
    statusLine = nullptr;
  }
  theTopView = nullptr;
}

TStatusLine* TProgram::InitStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
                                *new TStatusItem({}, kbF10, cmMenu) + *new TStatusItem({}, kbAltF3, cmClose) +
                                *new TStatusItem({}, kbF5, cmZoom) + *new TStatusItem({}, kbF6, cmNext));
}

TMenuBar* TProgram::InitMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, new TMenu());
}

TDeskTop* TProgram::InitDeskTop(TRect r) {
  // With 25 rows the desktop runs from 1 to 24, end excluded: 23 rows between the menu bar and the
  // status line.
  r.a.y += 1;
  r.b.y -= 1;
  return new TDeskTop(r);
}

void TProgram::CheckResize() {
  TScreenBackend* b = TScreen::Backend();
  if (!b || !b->TakeResize()) return;
  if (TScreen::SyncSize()) {
    TScreen::Clear();
    ChangeBounds(TRect(TPoint{0, 0}, TScreen::Size()));
  }
  Redraw();
}

void TProgram::UpdateCursor() {
  // The cursor belongs to the innermost focused view.
  TView* v = this;
  // Follows current down while it is focused; if v never leaves this, the cursor is hidden.
  while (auto* g = dynamic_cast<TGroup*>(v)) {
    if (!g->current || !(g->current->state & sfFocused)) break;
    v = g->current;
  }
  bool show = v != this && (v->state & sfCursorVis) && CellVisible(v, v->cursor);
  TScreen::SetCursor(show ? v->MakeGlobal(v->cursor) : TPoint{0, 0}, show, (v->state & sfCursorIns) != 0);
}

void TProgram::GetEvent(TEvent& event) {
  if (QuitRequested()) {
    QuitEvent(event);
    return;
  }
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.pop_front();
  } else {
    CheckResize();
    UpdateCursor();
    TScreen::Flush();
    bool got = TScreen::WaitEvent(event, eventTimeoutMs);
    // A resize that came during the wait is applied before the event goes out, so views get it
    // with their new bounds.
    CheckResize();
    if (!got) {
      // Nonzero from a press until the release, so each timeout in between gives one evMouseAuto,
      // by default every 50 ms, and Idle does not run.
      if (mouseButtons_) {
        // A held button repeats, for scroll arrows and the like.
        event = TEvent();
        event.what = evMouseAuto;
        event.mouse.where = mouseWhere_;
        event.mouse.buttons = mouseButtons_;
      } else {
        event = TEvent();
        Idle();
      }
    } else if (event.what & evMouse) {
      mouseWhere_ = event.mouse.where;
      if (event.what == evMouseDown) mouseButtons_ = event.mouse.buttons;
      else if (event.what == evMouseUp) mouseButtons_ = 0;
    }
  }
  // The status line works on the caller's event, so whatever it turns a key or click into is what
  // GetEvent returns. A click counts only if the first view found under the mouse is the status
  // line.
  if (statusLine) {
    if ((event.what & evKeyDown) ||
        (event.what & evMouseDown && FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == statusLine))
      statusLine->HandleEvent(event);
  }
}

// With a button held, the first call gives evMouseUp and a later one cmQuit; while another view is
// on top the event stays empty.
void TProgram::QuitEvent(TEvent& event) {
  // No input is waited for any more. A held button is let go, so a drag or
  // scroll that follows the mouse ends; the application itself gets the
  // quit command. Modal runs above it end as cancelled (TGroup::Execute).
  pending_.clear();
  event = TEvent();
  if (mouseButtons_) {
    mouseButtons_ = 0;
    event.what = evMouseUp;
    event.mouse.where = mouseWhere_;
  } else if (TopView() == this) {
    event = TEvent::Command(evCommand, cmQuit);
  }
}

void TProgram::PutEvent(const TEvent& event) { pending_.push_back(event); }

void TProgram::HandleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    char c = GetAltChar(event.keyDown.keyCode);
    if (c >= '1' && c <= '9' && deskTop) {
      TEvent e = TEvent::Command(evBroadcast, cmSelectWindowNum);
      // Alt-3 sends 3. Only when a receiver clears the broadcast is the key used up; otherwise it
      // goes on to the group.
      e.message.infoInt = static_cast<int16_t>(c - '0');
      deskTop->HandleEvent(e);
      if (e.what == evNothing) ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  // Comes after the group, so a view that clears cmQuit keeps the program running.
  if (event.what == evCommand && event.message.command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (statusLine) statusLine->Update();
  if (commandSetChanged) {
    // Reset before the broadcast, so that a change made by a receiver is announced at the next
    // Idle.
    commandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged, nullptr);
  }
  SendClockTick();
}

void TProgram::OutOfMemory() {}

bool TProgram::LowMemory() { return false; }

const TPalette& TProgram::GetPalette() const {
  static const TPalette color(StandardAppPalette(apColor));
  static const TPalette blackWhite(StandardAppPalette(apBlackWhite));
  static const TPalette mono(StandardAppPalette(apMonochrome));
  return appPalette == apBlackWhite ? blackWhite : appPalette == apMonochrome ? mono : color;
}

void TProgram::Run() { Execute(); }

uint16_t TProgram::ExecuteDialog(TDialog* dialog, void* data) {
  uint16_t c = cmCancel;
  // Owned from here on, also when the modal run is left by an exception.
  std::unique_ptr<TView> v(ValidView(dialog));
  // A refused dialog was already deleted by ValidView, so v is empty and the result stays
  // cmCancel.
  if (v) {
    if (data) v->SetData(data);
    c = deskTop ? deskTop->ExecView(v.get()) : ExecView(v.get());
    if (c != cmCancel && data) v->GetData(data);
  }
  return c;
}

TView* TProgram::ValidView(TView* p) {
  if (!p) return nullptr;
  if (LowMemory()) {
    delete p;
    OutOfMemory();
    return nullptr;
  }
  if (!p->Valid(cmValid)) {
    delete p;
    return nullptr;
  }
  return p;
}

// After a null return a refused w has been deleted, and the caller must not use it.
TWindow* TProgram::InsertWindow(TWindow* w) {
  if (!ValidView(w)) return nullptr;
  if (deskTop) deskTop->Insert(w);
  else Insert(w);
  return w;
}

void TProgram::Suspend() {
  if (TScreen::Backend()) TScreen::Backend()->Suspend();
}

void TProgram::Resume() {
  if (!TScreen::Backend()) return;
  TScreen::Backend()->Resume();
  if (TScreen::SyncSize()) ChangeBounds(TRect(TPoint{0, 0}, TScreen::Size()));
  Redraw();
}

void TProgram::Redraw() {
  TScreen::Clear();
  DrawView();
  TScreen::Flush();
}

void TProgram::SetScreenMode(int mode) {
  appPalette = mode;
  Redraw();
}

}  // namespace tv
