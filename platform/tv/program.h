#pragma once

#include <deque>

#include "platform/tv/desktop.h"
#include "platform/tv/dialog.h"
#include "platform/tv/group.h"
#include "platform/tv/menuview.h"
#include "platform/tv/statusline.h"

namespace tv {

// Each builder gets the whole screen and takes its own part of it
// (the status line the last row, the menu bar the first, the desktop the rest).
using TStatusLineBuilder = TStatusLine* (*)(TRect);
using TMenuBarBuilder = TMenuBar* (*)(TRect);
using TDeskTopBuilder = TDeskTop* (*)(TRect);

// The application: the whole screen, with desktop, menu bar and status
// line, the event queue and the main loop. There is one at a time.
// The terminal is taken when it is built (unless a screen is already open,
// as in tests) and given back when it is destroyed.
class TProgram : public TGroup {
public:
  explicit TProgram(TStatusLineBuilder statusLine = &TProgram::InitStatusLine,
                    TMenuBarBuilder menuBar = &TProgram::InitMenuBar,
                    TDeskTopBuilder deskTop = &TProgram::InitDeskTop);
  ~TProgram() override;

  static TStatusLine* InitStatusLine(TRect r);
  static TMenuBar* InitMenuBar(TRect r);
  static TDeskTop* InitDeskTop(TRect r);

  // Next event: a queued one, else input waited for at most
  // eventTimeoutMs, else evNothing after Idle(). Keys and clicks on the
  // status line go to the status line first, also during modal dialogs.
  // Once a quit is requested (quitrequest.h) nothing is waited for: the
  // application gets cmQuit, the way Alt-X ends it.
  void GetEvent(TEvent& event) override;
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  // Runs whenever no input came: the status line follows the focus, a
  // changed command set is broadcast (cmCommandSetChanged), and the
  // subscribed views get the clock tick (clocktick.h).
  virtual void Idle();
  // Called by ValidView when memory ran short.
  virtual void OutOfMemory();
  // Whether memory is too short for a new view (ValidView asks).
  virtual bool LowMemory();
  const TPalette& GetPalette() const override;

  virtual void Run();
  // Validates the dialog, loads it from data (when given), runs it on the
  // desktop, reads it back unless cancelled, deletes it; returns the command.
  uint16_t ExecuteDialog(TDialog* dialog, void* data = nullptr);
  // p when it is usable, else nullptr (p deleted, OutOfMemory called when
  // memory was short).
  TView* ValidView(TView* p);
  TWindow* InsertWindow(TWindow* w);

  // Gives the terminal back (graphics mode, shell) and takes it again;
  // Resume redraws the whole screen.
  virtual void Suspend();
  virtual void Resume();
  // Redraws everything, after a size change or when the screen was lost.
  void Redraw();
  // Chooses apColor, apBlackWhite or apMonochrome and redraws.
  void SetScreenMode(int mode);

  static TProgram* application;
  static TDeskTop* deskTop;
  static TMenuBar* menuBar;
  static TStatusLine* statusLine;
  static int appPalette;
  static int eventTimeoutMs;

private:
  void CheckResize();
  void UpdateCursor();
  void QuitEvent(TEvent& event);
  std::deque<TEvent> pending_;
  uint8_t mouseButtons_ = 0;
  TPoint mouseWhere_;
};

class TApplication : public TProgram {
public:
  using TProgram::TProgram;
};

}  // namespace tv
