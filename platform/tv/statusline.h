#pragma once

#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

// A key of the status line: shown as its text (none when empty) and turned
// into its command when pressed or clicked.
class TStatusItem {
public:
  TStatusItem(std::string_view text, uint16_t keyCode, uint16_t command, TStatusItem* next = nullptr);
  TStatusItem(const TStatusItem&) = delete;
  TStatusItem& operator=(const TStatusItem&) = delete;

  TStatusItem* next;
  std::string text;
  uint16_t keyCode;
  uint16_t command;
};

// The keys shown while the help context is within [min, max].
class TStatusDef {
public:
  TStatusDef(uint16_t min, uint16_t max, TStatusItem* items = nullptr, TStatusDef* next = nullptr);
  ~TStatusDef();
  TStatusDef(const TStatusDef&) = delete;
  TStatusDef& operator=(const TStatusDef&) = delete;

  TStatusDef* next;
  uint16_t min;
  uint16_t max;
  TStatusItem* items;
};

// Definitions are built as
//   *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~F1~ Help", kbF1, cmHelp) + ...
// An item goes to the last definition of the chain; a definition is appended.
TStatusDef& operator+(TStatusDef& d, TStatusItem& i);
TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2);

// The bottom line: the keys of the current help context and the hint of
// that context after a separator.
class TStatusLine : public TView {
public:
  TStatusLine(const TRect& bounds, TStatusDef& defs);
  ~TStatusLine() override;

  void Draw() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // The one-line hint for a help context; empty shows none.
  virtual std::string Hint(uint16_t helpCtx);
  // Follows the help context of the view that has the focus; redraws when
  // it changed.
  void Update();

  TStatusItem* items = nullptr;
  TStatusDef* defs;

private:
  void FindItems();
  void DrawSelect(TStatusItem* selected);
  TStatusItem* ItemAt(TPoint local);
};

}  // namespace tv
