/*
 * Lets the user edit a palette entry by entry: pick a group, then an item, then its foreground and
 * background. The parts talk through broadcasts handed to their owner. Focusing a group sends its
 * address to the item list, focusing an item sends its palette index, and the dialog loads that
 * entry into both grids and the sample. A colour picked in a grid travels back as a change
 * broadcast, which the sample merges with its other half before the dialog stores the result in
 * its own palette copy. Both lists point into the dialog's vector of groups, so it must not be
 * reallocated while they live.
 */
#include "platform/tv/colordialog.h"

#include <algorithm>
#include <cstring>

#include "platform/tv/button.h"
#include "platform/tv/group.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/scrollbar.h"

namespace tv {

namespace {
constexpr char kMarker = '\x08';
constexpr char kBlock = '\xDB';
}  // namespace

TColorSelector::TColorSelector(const TRect& bounds, TColorSel sel) : TView(bounds), selType(sel) {
  options |= ofSelectable | ofFirstClick;
  eventMask |= evBroadcast;
}

void TColorSelector::Draw() {
  int count = selType == csForeground ? 16 : 8;
  int rows = count / 4;
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.MoveChar(0, ' ', 0x70, size.x);
    if (y < rows) {
      for (int x = 0; x < 4; ++x) {
        int c = y * 4 + x;
        // Each colour is a block three cells wide, drawn in that colour on black: colour 6 is row
        // 1, cells 6 to 8, and its marker goes in cell 7.
        b.MoveChar(x * 3, kBlock, static_cast<uint8_t>(c), 3);
        if (c == color) {
          b.PutChar(x * 3 + 1, kMarker);
          // The marker must show on its own block: dark on light, light on dark.
          b.PutAttribute(x * 3 + 1, static_cast<uint8_t>(c == 0 ? 0x70 : (c << 4) | (c >= 8 || c == 7 ? 0 : 0x0F)));
        }
      }
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

// An out-of-range colour wraps round: 9 becomes 1 in the background grid. This only redraws;
// HandleEvent alone tells the owner of a change.
void TColorSelector::SetColor(uint8_t c) {
  int count = selType == csForeground ? 16 : 8;
  color = static_cast<uint8_t>(c % count);
  DrawView();
}

void TColorSelector::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  int count = selType == csForeground ? 16 : 8;
  uint16_t changed = selType == csForeground ? cmColorForegroundChanged : cmColorBackgroundChanged;
  // Kept to compare at the end, so a whole mouse drag sends at most one broadcast, with the final
  // colour, and picking the same colour again sends none.
  int old = color;
  if (event.what == evMouseDown) {
    do {
      TPoint p = MakeLocal(event.mouse.where);
      // Positions outside the four blocks of three cells are ignored, so dragging off the grid
      // keeps the last colour. Cell (7, 1) gives 1 * 4 + 7 / 3 = 6.
      if (p.x >= 0 && p.x < 12 && p.y >= 0 && p.y < count / 4) SetColor(static_cast<uint8_t>(p.y * 4 + p.x / 3));
    } while (MouseEvent(event, evMouseMove));
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    int c = color;
    switch (event.keyDown.keyCode) {
      // Adding count before the remainder keeps the value from going negative. Up from background
      // colour 1 gives (1 + 8 - 4) % 8 = 5.
      case kbLeft: c = (c + count - 1) % count; break;
      case kbRight: c = (c + 1) % count; break;
      case kbUp: c = (c + count - 4) % count; break;
      case kbDown: c = (c + 4) % count; break;
      default: return;
    }
    SetColor(static_cast<uint8_t>(c));
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmColorSet) {
    uint8_t attr = static_cast<uint8_t>(event.message.infoByte);
    // Attribute 0x1E loads 14 in the foreground grid and 1 in the background grid; bit 7 is
    // dropped, as that grid has only 8 colours.
    SetColor(selType == csForeground ? (attr & 0x0F) : ((attr >> 4) & 0x07));
    // Leaves before the change broadcast below: loading an entry must not come back to the dialog
    // as an edit of it.
    return;
  }
  if (color != old && owner != nullptr) {
    TEvent e = TEvent::Command(evBroadcast, changed);
    e.message.infoByte = color;
    owner->HandleEvent(e);
  }
}

TColorDisplay::TColorDisplay(const TRect& bounds, std::string t) : TView(bounds), text(std::move(t)) {
  eventMask |= evBroadcast;
}

void TColorDisplay::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, ' ', attr, size.x);
  // Repeats the text only while a whole copy fits: five characters in 14 columns are drawn at 0
  // and 5, and the last four cells stay blank.
  for (int x = 0; x + static_cast<int>(text.size()) <= size.x; x += static_cast<int>(text.size())) b.MoveStr(x, text, attr);
  WriteLine(0, 0, size.x, size.y, b);
}

void TColorDisplay::SetColor(uint8_t a) {
  attr = a;
  DrawView();
}

void TColorDisplay::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what != evBroadcast) return;
  switch (event.message.command) {
    case cmColorSet: SetColor(event.message.infoByte); break;
    // Each change replaces one half of the attribute: with 0x1E, foreground 4 gives 0x14 and
    // background 2 gives 0x2E. A foreground change keeps bit 7, a background change clears it.
    case cmColorForegroundChanged: SetColor(static_cast<uint8_t>((attr & 0xF0) | (event.message.infoByte & 0x0F))); break;
    case cmColorBackgroundChanged: SetColor(static_cast<uint8_t>((attr & 0x0F) | ((event.message.infoByte & 0x07) << 4))); break;
    default: break;
  }
}

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* sb, std::vector<TColorGroup>* g)
    : TListViewer(bounds, 1, nullptr, sb), groups(g) {
  SetRange(static_cast<int>(groups->size()));
}

std::string TColorGroupList::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(groups->size())) return {};
  return (*groups)[static_cast<size_t>(item)].name.substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

// The message carries a pointer to the group itself, not a copy, so the item list can record its
// focused item there.
void TColorGroupList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (item >= 0 && item < static_cast<int>(groups->size()))
    Message(owner, evBroadcast, cmNewColorItem, &(*groups)[static_cast<size_t>(item)]);
}

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* sb) : TListViewer(bounds, 1, nullptr, sb) {
  eventMask |= evBroadcast;
  SetRange(0);
}

std::string TColorItemList::GetText(int item, int maxLen) {
  if (group == nullptr || item < 0 || item >= static_cast<int>(group->items.size())) return {};
  return group->items[static_cast<size_t>(item)].name.substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

void TColorItemList::FocusItem(int item) {
  TListViewer::FocusItem(item);
  if (group == nullptr || item < 0 || item >= static_cast<int>(group->items.size())) return;
  // Remembered in the group, so coming back to it later focuses the same item again.
  group->focusedItem = item;
  TEvent e = TEvent::Command(evBroadcast, cmNewColorIndex);
  e.message.infoByte = group->items[static_cast<size_t>(item)].index;
  if (owner != nullptr) owner->HandleEvent(e);
}

void TColorItemList::HandleEvent(TEvent& event) {
  TListViewer::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmNewColorItem) {
    group = static_cast<TColorGroup*>(event.message.infoPtr);
    int n = group != nullptr ? static_cast<int>(group->items.size()) : 0;
    // Reset before the range changes, since the old position may lie beyond the end of a shorter
    // group.
    focused = topItem = 0;
    SetRange(n);
    // The clamp guards against a remembered position outside the items. An empty group sends no
    // index, so the dialog goes on editing the previous entry.
    if (n > 0) FocusItem(std::clamp(group->focusedItem, 0, n - 1));
    DrawView();
  }
}

TColorDialog::TColorDialog(const TPalette& aPalette, std::vector<TColorGroup> g)
    : TDialog(TRect(0, 0, 61, 19), "Colors"), pal(aPalette), groups(std::move(g)) {
  options |= ofCentered;
  TScrollBar* sb = new TScrollBar(TRect(18, 3, 19, 15));
  Insert(sb);
  // Takes the address of the member, which already holds the groups; the constructor's parameter
  // has been moved from.
  groupList = new TColorGroupList(TRect(3, 3, 18, 15), sb, &groups);
  Insert(groupList);
  Insert(new TLabel(TRect(2, 2, 8, 3), "~G~roup", groupList));

  sb = new TScrollBar(TRect(42, 3, 43, 15));
  Insert(sb);
  itemList = new TColorItemList(TRect(21, 3, 42, 15), sb);
  Insert(itemList);
  Insert(new TLabel(TRect(20, 2, 25, 3), "~I~tem", itemList));

  forSel = new TColorSelector(TRect(45, 3, 57, 7), TColorSelector::csForeground);
  Insert(forSel);
  Insert(new TLabel(TRect(45, 2, 57, 3), "~F~oreground", forSel));
  bakSel = new TColorSelector(TRect(45, 9, 57, 11), TColorSelector::csBackground);
  Insert(bakSel);
  Insert(new TLabel(TRect(45, 8, 57, 9), "~B~ackground", bakSel));

  display = new TColorDisplay(TRect(44, 12, 58, 14), "Text ");
  Insert(display);
  Insert(new TButton(TRect(36, 16, 46, 18), "O~K~", cmOK, bfDefault));
  Insert(new TButton(TRect(48, 16, 58, 18), "Cancel", cmCancel, bfNormal));
  SelectNext(false);
  // Must come last: it sets off the whole chain of broadcasts, which ends in ShowIndex using both
  // grids and the sample.
  if (!groups.empty()) groupList->FocusItem(0);
}

// Entries count from 1. An index of 0 or beyond the palette is remembered, but the grids and the
// sample keep what they show and later picks are not stored.
void TColorDialog::ShowIndex(uint8_t index) {
  groupIndex = index;
  if (index == 0 || index > pal.Size()) return;
  TEvent e = TEvent::Command(evBroadcast, cmColorSet);
  e.message.infoByte = pal[index];
  forSel->HandleEvent(e);
  e = TEvent::Command(evBroadcast, cmColorSet);
  e.message.infoByte = pal[index];
  bakSel->HandleEvent(e);
  display->SetColor(pal[index]);
}

void TColorDialog::HandleEvent(TEvent& event) {
  if (event.what == evBroadcast) {
    switch (event.message.command) {
      case cmNewColorIndex:
        ShowIndex(event.message.infoByte);
        ClearEvent(event);
        return;
      case cmColorForegroundChanged:
      case cmColorBackgroundChanged:
        // The sample goes first, because the attribute stored next is read back from it.
        display->HandleEvent(event);
        if (groupIndex != 0 && groupIndex <= pal.Size()) pal.Set(groupIndex, display->attr);
        ClearEvent(event);
        return;
      default:
        break;
    }
  }
  TDialog::HandleEvent(event);
}

void TColorDialog::SetPalette(const TPalette& p) {
  // The selected entry stays the same; only its colours are loaded anew from the new palette.
  pal = p;
  ShowIndex(groupIndex);
}

void TColorDialog::GetData(void* rec) { std::memcpy(rec, pal.Bytes().data(), pal.Bytes().size()); }

void TColorDialog::SetData(const void* rec) {
  // The buffer must hold as many bytes as the present palette, since its length is taken from
  // there and not from the data.
  pal.Assign(std::string_view(static_cast<const char*>(rec), pal.Bytes().size()));
  ShowIndex(groupIndex);
}

}  // namespace tv
