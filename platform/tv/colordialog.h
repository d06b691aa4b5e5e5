#pragma once

#include <string>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/listviewer.h"

namespace tv {

// One colour the dialog edits: its name and its application palette entry.
struct TColorItem {
  std::string name;
  uint8_t index;
};

// A named group of colour items (Menus, Dialogs, ...).
struct TColorGroup {
  std::string name;
  std::vector<TColorItem> items;
  int focusedItem = 0;  // remembered while another group is shown
};

// Broadcasts between the colour dialog's parts.
enum : uint16_t {
  cmColorForegroundChanged = 71,
  cmColorBackgroundChanged = 72,
  cmColorSet = 73,
  cmNewColorItem = 74,
  cmNewColorIndex = 75,
};

// A grid of the 16 foreground or 8 background colours, 4 to a row; arrows
// or the mouse pick one.
class TColorSelector : public TView {
public:
  enum TColorSel { csBackground, csForeground };
  TColorSelector(const TRect& bounds, TColorSel selType);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetColor(uint8_t c);
  uint8_t color = 0;
  TColorSel selType;
};

// A sample of text in the chosen attribute.
class TColorDisplay : public TView {
public:
  TColorDisplay(const TRect& bounds, std::string text);
  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetColor(uint8_t attr);
  uint8_t attr = 0x07;
  std::string text;
};

class TColorGroupList : public TListViewer {
public:
  TColorGroupList(const TRect& bounds, TScrollBar* sb, std::vector<TColorGroup>* groups);
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  std::vector<TColorGroup>* groups;
};

class TColorItemList : public TListViewer {
public:
  TColorItemList(const TRect& bounds, TScrollBar* sb);
  std::string GetText(int item, int maxLen) override;
  void FocusItem(int item) override;
  void HandleEvent(TEvent& event) override;
  TColorGroup* group = nullptr;
};

// The colour dialog: groups, their items, foreground and background grids
// and a sample. It edits a copy of a palette; its data is the palette's
// bytes (DataSize is the palette's size).
class TColorDialog : public TDialog {
public:
  TColorDialog(const TPalette& palette, std::vector<TColorGroup> groups);

  void HandleEvent(TEvent& event) override;
  size_t DataSize() override { return static_cast<size_t>(pal.Size()); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  const TPalette& Palette() const { return pal; }
  void SetPalette(const TPalette& p);
  const std::vector<TColorGroup>& Groups() const { return groups; }
  // The palette entry being edited, 0 when none.
  uint8_t CurrentIndex() const { return groupIndex; }

  TColorGroupList* groupList;
  TColorItemList* itemList;
  TColorSelector* forSel;
  TColorSelector* bakSel;
  TColorDisplay* display;

private:
  void ShowIndex(uint8_t index);
  TPalette pal;
  std::vector<TColorGroup> groups;
  uint8_t groupIndex = 0;
};

}  // namespace tv
