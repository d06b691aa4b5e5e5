/*
 * Fills the desktop with a pattern and switches between its windows. The group handles each event
 * first, so next and previous act only on commands it leaves over. The background is inserted
 * first, and a window sent back stops in front of it.
 */
#include "platform/tv/desktop.h"

namespace tv {

char TDeskTop::defaultBkgrnd = '\xB0';

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, pattern, MapColor(1), size.x);
  WriteLine(0, 0, size.x, size.y, b);
}

const TPalette& TBackground::GetPalette() const {
  static const TPalette p(cpBackground);
  return p;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  growMode = gfGrowHiX | gfGrowHiY;
  background = InitBackground(GetExtent());
  if (background) Insert(background);
}

TBackground* TDeskTop::InitBackground(TRect r) { return new TBackground(r, defaultBkgrnd); }

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmNext:
        if (current && current != background) SelectNext(false);
        // Cleared even when there was no window to switch, so the command goes no further.
        ClearEvent(event);
        break;
      case cmPrev:
        // The current window goes to the back; the one in front takes over.
        if (current && current != background) {
          current->PutInFrontOf(background);
          ResetCurrent();
        }
        ClearEvent(event);
        break;
      default:
        break;
    }
  }
}

void TDeskTop::ChangeBounds(const TRect& bounds) {
  TGroup::ChangeBounds(bounds);
  bool moved = false;
  for (TView* p : std::vector<TView*>(Subviews())) {
    TPoint o = p->origin;
    // A centred view 60 wide on a desktop 100 wide starts at (100 - 60) / 2 = 20. This replaces
    // the position the group's ChangeBounds left, so it has to come after it.
    if (p->options & ofCenterX) o.x = (size.x - p->size.x) / 2;
    if (p->options & ofCenterY) o.y = (size.y - p->size.y) / 2;
    if (o != p->origin) {
      p->origin = o;
      moved = true;
    }
  }
  if (moved) DrawView();
}

}  // namespace tv
