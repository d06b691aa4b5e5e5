#pragma once

#include <string>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

// A group of items in columns (one item per row, as many columns as the
// height requires), each with a "~X~" hot key. Arrows move between items,
// Space presses the focused item, Alt and a hot key letter (or the plain
// letter while the cluster is focused or no control took it) focuses the
// cluster and presses that item. Its data is a 16-bit value.
class TCluster : public TView {
public:
  TCluster(const TRect& bounds, std::vector<std::string> strings);

  void Draw() override = 0;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;

  size_t DataSize() override { return sizeof(uint16_t); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  virtual bool Mark(int item) = 0;
  virtual void Press(int item) = 0;
  virtual void MovedTo(int item) { (void)item; }
  // Items can be disabled one by one (bit i of the mask for item i).
  bool ButtonState(int item) const;
  void SetButtonState(uint32_t mask, bool enable);

  int Count() const { return static_cast<int>(strings.size()); }
  const std::string& Item(int i) const { return strings[static_cast<size_t>(i)]; }

  uint16_t value = 0;
  int sel = 0;  // the focused item
  uint32_t enableMask = 0xFFFFFFFFu;

protected:
  // Draws every item as icon (e.g. " [ ] ") with the marker of a marked item
  // at its third cell.
  void DrawBox(const char* icon, char marker);
  int FindSel(TPoint local) const;
  TPoint ItemPos(int item) const;  // column and row of an item's icon

  std::vector<std::string> strings;

private:
  int ColumnWidth(int column) const;
  void MoveSel(int to);
};

class TRadioButtons : public TCluster {
public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override { return item == value; }
  void Press(int item) override { value = static_cast<uint16_t>(item); }
  void MovedTo(int item) override { value = static_cast<uint16_t>(item); }
  void SetData(const void* rec) override;
};

class TCheckBoxes : public TCluster {
public:
  using TCluster::TCluster;
  void Draw() override;
  bool Mark(int item) override { return item < 16 && (value & (1u << item)) != 0; }
  void Press(int item) override {
    if (item < 16) value = static_cast<uint16_t>(value ^ (1u << item));
  }
};

}  // namespace tv
