#pragma once

#include <string>

#include "platform/tv/listviewer.h"
#include "platform/tv/window.h"

namespace tv {

class TInputLine;

// The list of one history list's texts.
class THistoryViewer : public TListViewer {
public:
  THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar, uint8_t historyId);
  std::string GetText(int item, int maxLen) override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  uint8_t historyId;
};

// The small window a history button opens: Enter or a double click takes
// the focused text (cmOK), Esc or the close box cancel.
class THistoryWindow : public TWindow {
public:
  THistoryWindow(const TRect& bounds, uint8_t historyId);
  const TPalette& GetPalette() const override;
  std::string GetSelection() const;
  THistoryViewer* viewer;
};

// The "▐↓▌" button beside an input line. A click on it, or Down while its
// line is focused, opens the line's history; the chosen text replaces the
// line's. The line's text is recorded when it loses the focus or when a
// button is pressed.
class THistory : public TView {
public:
  THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  virtual THistoryWindow* InitHistoryWindow(const TRect& bounds);
  void RecordHistory(const std::string& text);

  TInputLine* link;
  uint8_t historyId;
};

}  // namespace tv
