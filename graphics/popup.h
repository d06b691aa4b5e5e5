#pragma once
// The track screen's pop-up lists: a framed window of text items, one of
// them current, over a saved copy of the screen beneath it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphwindow.h"
#include "graphics/pane.h"
#include "store/params.h"

inline constexpr int kPopupItemHeight = 12;
inline constexpr int kPopupItemStep = 14;

class TPopupList {
 public:
  // Saves the screen under the window when memory allows, keeping the
  // program's reserve free.
  // Its colours come from the parameter record.
  TPopupList(const TParams& params, std::string title, int x, int y, int windowWidth, int itemWidth, int itemCount);
  // Puts the saved screen back; without a saved copy the pop-up stays
  // visible until the area is redrawn.
  virtual ~TPopupList();

  // Draws the window and its items, then handles keys until it ends; true
  // when it ended with Enter.
  virtual bool Run();

  const TParams& Record;
  int Current = 0;
  int ItemCount;
  int ItemWidth;
  std::unique_ptr<TGraphWindow> Window;
  std::vector<std::uint8_t> Saved;

 protected:
  virtual std::string ItemText(int index) const = 0;
  // A key the list does not handle itself; true when it ends the run.
  virtual bool HandleKey(int code, char ch, bool& accepted);
  virtual void DrawItem(int index);
  // Draws over the item's pane after its text.
  virtual void DrawItemExtra(int, TTextPane&) {}
  void Draw();
  void Move(int delta);
};

// F1: the key list; closes on any key.
class THelpPopup : public TPopupList {
 public:
  explicit THelpPopup(const TParams& params);
  static const std::vector<std::string>& Lines();

 protected:
  std::string ItemText(int index) const override;
  bool HandleKey(int code, char ch, bool& accepted) override;
};

// F3: the globes to choose from; Enter takes the current one.
class TGlobePopup : public TPopupList {
 public:
  TGlobePopup(const TParams& params, const std::string& currentTitle);
  std::string ChosenTitle() const;

 protected:
  std::string ItemText(int index) const override;
};

// F8: the display modes and switches; Enter stores every choice.
class TAttributePopup : public TPopupList {
 public:
  struct TItem {
    const char* label;
    std::vector<const char*> choices;
    std::uint8_t TParams::*setting;
    int choice;
  };
  // Shows the choices of params; Store sets them in the program's record.
  explicit TAttributePopup(const TParams& params);
  void Store() const;
  std::vector<TItem> Items;

 protected:
  std::string ItemText(int index) const override;
  bool HandleKey(int code, char ch, bool& accepted) override;
};

// The label, then spaces, then the choice: 32 characters in all.
std::string AttributeText(const char* label, const char* choice);

// F9: the track colours; Enter stores all nine.
class TColorPopup : public TPopupList {
 public:
  struct TItem {
    const char* label;
    int slot;
    int color;
  };
  // Shows the colours of params; Store sets them in the program's record.
  explicit TColorPopup(const TParams& params);
  void Store() const;
  std::vector<TItem> Items;

 protected:
  std::string ItemText(int index) const override;
  bool HandleKey(int code, char ch, bool& accepted) override;
  void DrawItemExtra(int index, TTextPane& pane) override;
};

// Pop-up positions for the screen size: a quarter across, an eighth down
// (the globe list a twentieth), halves going to the even neighbour.
TPixel PopupPosition(int maxX, int maxY, bool globeList);
