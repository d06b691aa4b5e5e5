#pragma once

#include "platform/tv/menu.h"
#include "platform/tv/view.h"

namespace tv {

// What a menu does with a menu: choosing, moving between items, opening
// submenus. Execute returns the chosen command, 0 when nothing was chosen.
class TMenuView : public TView {
public:
  TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);
  ~TMenuView() override;

  uint16_t Execute() override;
  // The item of this menu whose highlighted letter is ch (any case).
  TMenuItem* FindItem(char ch);
  // The item anywhere in this menu tree with the hot key, enabled or not.
  TMenuItem* HotKey(uint16_t keyCode);
  virtual TRect GetItemRect(TMenuItem* item) = 0;
  uint16_t GetHelpCtx() override;
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;

  TMenuView* parentMenu = nullptr;
  TMenu* menu = nullptr;
  TMenuItem* current = nullptr;
  // Whether this view owns (and deletes) its menu.
  bool ownsMenu = false;

protected:
  // How a submenu box ended when it chose nothing.
  enum TExit { exNone, exEsc, exLeft, exRight, exCloseAll, exMouse };
  TExit exit_ = exNone;
  // In a menu bar, the box under the current item opens at once.
  bool autoOpen_ = false;

  virtual bool IsBar() const = 0;
  TMenuItem* ItemAt(TPoint local);
  void UpdateDisabled();
  bool Selectable(const TMenuItem* item) const { return item && !item->IsSeparator(); }
  TMenuItem* Step(TMenuItem* from, int dir);
  // Opens the submenu of the current item; returns its command or 0.
  uint16_t OpenSubMenu(TExit& how);
};

// The top line of the application.
class TMenuBar : public TMenuView {
public:
  TMenuBar(const TRect& bounds, TMenu* menu);
  TMenuBar(const TRect& bounds, TSubMenu& items);

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;

protected:
  bool IsBar() const override { return true; }
};

// A dropped-down box of items with a frame and a shadow.
class TMenuBox : public TMenuView {
public:
  TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

  void Draw() override;
  TRect GetItemRect(TMenuItem* item) override;
  // The rectangle a box for menu needs with its top-left at (x, y), moved
  // to stay inside limits.
  static TRect BoxRect(TMenu* menu, int x, int y, const TRect& limits);

protected:
  bool IsBar() const override { return false; }
};

}  // namespace tv
