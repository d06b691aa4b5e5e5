/*
 * Shows modal lists of text items on the graphics screen: key help, globe choice, display
 * attributes and track colours. The base constructor saves the pixels the window will cover, Run
 * paints the list and loops on keys until HandleKey ends it, and the destructor puts the pixels
 * back. The derived lists supply the item texts, and some take keys first and pass the rest to the
 * base. Attribute and colour edits stay in the list's own items until Store writes them, so a run
 * ended with Esc changes no setting by itself.
 */
#include "graphics/popup.h"

#include <cmath>

#include "graphics/globelist.h"
#include "graphics/keyreader.h"
#include "graphics/tracked.h"
#include "platform/bgi/graph.h"
#include "platform/dos/system.h"
#include "store/memory.h"
#include "store/paramchanges.h"

namespace {

constexpr int kWideWindow = 300, kWideItem = 280;
constexpr int kGlobeWindow = 164, kGlobeItem = 144;

// Each item takes a 14-pixel step and the rest of the window a fixed 38 pixels: the 18 help lines
// give 18 * 14 + 38 = 290.
int PopupHeight(int items) { return items * kPopupItemStep + 38; }

}  // namespace

// With the default rounding mode a maxX of 639 gives 159.75 and so 160, and a maxY of 479 gives
// 60, or 24 for the globe list.
TPixel PopupPosition(int maxX, int maxY, bool globeList) {
  return {static_cast<std::int32_t>(std::nearbyint(maxX / 4.0)),
          static_cast<std::int32_t>(std::nearbyint(globeList ? maxY / 20.0 : maxY / 8.0))};
}

// The record is kept by reference, so params must outlive the list. Painting waits for Run,
// because the item texts come from the derived class, which is not yet constructed here.
TPopupList::TPopupList(const TParams& params, std::string title, int x, int y, int windowWidth, int itemWidth,
                       int itemCount)
    : Record(params), ItemCount(itemCount), ItemWidth(itemWidth) {
  const int height = PopupHeight(itemCount);
  Window = std::make_unique<TGraphWindow>(std::move(title), x, y, windowWidth, height,
                                          ParamColor(params, kHelpBoxColor), params);
  // Image coordinates count from the viewport's corner, so the whole screen is selected to make x
  // and y screen positions.
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  std::uint32_t size = bgi::ImageSize(x, y, x + windowWidth - 1, y + height - 1);
  // Saved stays empty when the image would eat into the reserve; the destructor takes that as the
  // sign that there is nothing to put back.
  if (dos::MemAvail() - kMemoryReserve > static_cast<std::int64_t>(size)) {
    Saved.resize(size);
    bgi::GetImage(x, y, x + windowWidth - 1, y + height - 1, Saved);
  }
}

TPopupList::~TPopupList() {
  if (Saved.empty()) return;
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  // The image goes back to the window's position, so the window must not be moved while the list
  // exists.
  bgi::PutImage(Window->X, Window->Y, Saved, bgi::NormalPut);
}

// The pane is built anew for each draw, so its colour and text follow Current and the item's
// present state. Items are 12 pixels high in steps of 14: item 2 starts 28 pixels below the
// client's top.
void TPopupList::DrawItem(int index) {
  const TScreenRect& client = Window->Client->Rect;
  std::uint8_t fill = index == Current ? ParamColor(Record, kHelpHighlightColor) : ParamColor(Record, kHelpBoxColor);
  TTextPane pane(client.x1, client.y1 + kPopupItemStep * index, ItemWidth, kPopupItemHeight, 1, TPane::kSunken, fill,
                 ItemText(index), 1, 1, ParamColor(Record, kHelpTextColor), 1);
  pane.Draw();
  DrawItemExtra(index, pane);
}

void TPopupList::Draw() {
  Window->DrawWindow();
  Window->DrawClient();
  for (int i = 0; i < ItemCount; ++i) DrawItem(i);
}

void TPopupList::Move(int delta) {
  // An empty list has nothing to draw, and the remainder below would divide by zero.
  if (ItemCount == 0) return;
  int old = Current;
  // A C++ remainder takes the sign of the dividend, hence the added ItemCount: from item 0 of 8, a
  // delta of -1 gives -1, then 7, the last item.
  Current = ((Current + delta) % ItemCount + ItemCount) % ItemCount;
  // Current has already changed, so this draws the old item without the highlight.
  DrawItem(old);
  DrawItem(Current);
}

bool TPopupList::HandleKey(int code, char, bool& accepted) {
  switch (code) {
    case kKeyTab: Move(1); return false;
    case kKeyShiftTab: Move(-1); return false;
    case kKeyEnter: accepted = true; return true;
    case kKeyEsc: accepted = false; return true;
    default: return false;
  }
}

bool TPopupList::Run() {
  Draw();
  for (;;) {
    int code = kNoCommandKey;
    char ch = 0;
    WaitKey(code, ch);
    bool accepted = false;
    if (HandleKey(code, ch, accepted)) return accepted;
  }
}

// Static, so the constructor can take the line count, and with it the window height, before the
// object exists.
const std::vector<std::string>& THelpPopup::Lines() {
  static const std::vector<std::string> lines = {
      "\x1a\x1b - Select Time Parameter",
      "\x18\x19 - Change Time Parameter",
      "F2 - Realtime [ON/OFF]",
      "F3 - Select Globe View",
      "F4 - Projection Type [Mercator/3D]",
      "F5 - Redraw Windows",
      "F6 - Ground Site View [ON/OFF]",
      "F7 - Pause Tracking",
      "F8 - Edit Attributes",
      "F9 - Edit Colors",
      "[1]  Footprint",
      "[5]  Altitude Line",
      "[6]  LOS Line",
      "[7]  Space Point",
      "[8]  Ground Point",
      "[9]  Satellite Names",
      "[0]  Sun Position",
      "ESC - Exit",
  };
  return lines;
}

THelpPopup::THelpPopup(const TParams& params)
    : TPopupList(params, "Available Functions", PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), false).x,
                 PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), false).y, kWideWindow, kWideItem,
                 static_cast<int>(Lines().size())) {}

std::string THelpPopup::ItemText(int index) const { return Lines()[index]; }

// The base is not called, so Tab does not move the highlight, and Run returns false even after
// Enter.
bool THelpPopup::HandleKey(int, char, bool& accepted) {
  accepted = false;
  return true;
}

TGlobePopup::TGlobePopup(const TParams& params, const std::string& currentTitle)
    : TPopupList(params, "Available Globes", PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), true).x,
                 PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), true).y, kGlobeWindow, kGlobeItem,
                 static_cast<int>(GlobeList().size())) {
  // Both titles are normalised before they are compared. The first match becomes current; without
  // one, item 0 stays current.
  const std::string key = NormaliseTitle(currentTitle);
  for (int i = 0; i < ItemCount; ++i)
    if (NormaliseTitle(GlobeList()[i].Title) == key) {
      Current = i;
      break;
    }
}

std::string TGlobePopup::ItemText(int index) const { return GlobeList()[index].Title; }

// With no globes Enter still ends the run as accepted, and the title is then empty.
std::string TGlobePopup::ChosenTitle() const { return ItemCount ? GlobeList()[Current].Title : std::string(); }

// "Footprint" and "CONT" take 13 characters, so 19 spaces go between them. A pair of 32 or more
// still gets one space and runs past 32.
std::string AttributeText(const char* label, const char* choice) {
  std::string text = label;
  std::string word = choice;
  int spaces = 32 - static_cast<int>(text.size() + word.size());
  text.append(spaces > 0 ? spaces : 1, ' ');
  return text + word;
}

TAttributePopup::TAttributePopup(const TParams& params)
    : TPopupList(params, "Fixed View Attributes", PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), false).x,
                 PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), false).y, kWideWindow, kWideItem, 8) {
  // A choice's index is also the value Store writes, so this order must match the mode values in
  // the record.
  const std::vector<const char*> modes = {"CONT", "SINGLE", "CVIS", "SVIS", "OFF"};
  const std::vector<const char*> onOff = {"OFF", "ON"};
  auto item = [&](const char* label, const std::vector<const char*>& choices, std::uint8_t TParams::*setting) {
    const std::uint8_t now = params.*setting;
    // A stored mode past the end shows as the last choice: 7 becomes 4, OFF. For the two-way
    // switches a nonzero value means ON.
    int choice = now < choices.size() ? now : static_cast<int>(choices.size()) - 1;
    if (choices.size() == 2) choice = now ? 1 : 0;
    return TItem{label, choices, setting, choice};
  };
  // The number of rows must equal the 8 given to the base, which is constructed before Items is
  // filled.
  Items = {
      item("Footprint", modes, &TParams::TrackFootprint),
      item("Alt Line", modes, &TParams::TrackAltLine),
      item("LOS Line", modes, &TParams::TrackLosLine),
      item("Space Point", modes, &TParams::TrackSpaceTrack),
      item("Ground Point", modes, &TParams::TrackGroundTrack),
      item("Site Names *", onOff, &TParams::TrackSiteNamesOk),
      item("Satellite Names", onOff, &TParams::TrackSatNamesOk),
      item("Sun Position", onOff, &TParams::TrackSunOk),
  };
}

std::string TAttributePopup::ItemText(int index) const {
  const TItem& item = Items[index];
  return AttributeText(item.label, item.choices[item.choice]);
}

bool TAttributePopup::HandleKey(int code, char ch, bool& accepted) {
  if (code == kKeyUp || code == kKeyDown) {
    TItem& item = Items[Current];
    int n = static_cast<int>(item.choices.size());
    // Adding n - 1 steps back without going negative: Down from CONT, index 0 of 5, gives 4, OFF.
    item.choice = (item.choice + (code == kKeyUp ? 1 : n - 1)) % n;
    DrawItem(Current);
    return false;
  }
  return TPopupList::HandleKey(code, ch, accepted);
}

// Writes unchanged items too, so an out-of-range mode that was shown as OFF is stored as 4.
void TAttributePopup::Store() const {
  for (const TItem& item : Items) SetTrackChoice(item.setting, static_cast<std::uint8_t>(item.choice));
}

TColorPopup::TColorPopup(const TParams& params)
    : TPopupList(params, "Fixed View Colors", PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), false).x,
                 PopupPosition(bgi::GetMaxX(), bgi::GetMaxY(), false).y, kWideWindow, kWideItem, 9) {
  const std::pair<const char*, int> rows[] = {
      {"Primary Site *", kTrackPrimarySiteColor}, {"Secondary Site *", kTrackSecondarySiteColor},
      {"Site Name *", kTrackSiteNameColor},       {"Alt Line", kTrackAltLineColor},
      {"LOS Line", kTrackLosLineColor},           {"Space Point", kTrackSpacePointColor},
      {"Ground Point", kTrackGroundPointColor},   {"Footprint", kTrackFootprintColor},
      {"Sun", kTrackSunColor},
  };
  // Keeps the low four bits, the range 0 to 15 that HandleKey cycles through: a slot value of 31
  // shows as 15.
  for (auto [label, slot] : rows) Items.push_back({label, slot, ParamColor(params, slot) & 15});
}

std::string TColorPopup::ItemText(int index) const { return Items[index].label; }

void TColorPopup::DrawItemExtra(int index, TTextPane& pane) {
  const TScreenRect& r = pane.Rect;
  int width = r.x2 - r.x1 + 1;
  // The pane's rectangle is in screen coordinates, so the viewport must be the whole screen.
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  bgi::SetFillStyle(bgi::kSolidFill, Items[index].color);
  // The swatch covers the last quarter of the item: with a width of 280 it starts at x1 + 210 and
  // is 70 pixels wide.
  bgi::Bar(r.x1 + width - width / 4, r.y1, r.x2, r.y2);
}

bool TColorPopup::HandleKey(int code, char ch, bool& accepted) {
  if (code == kKeyUp || code == kKeyDown) {
    int& color = Items[Current].color;
    // Adding 15 modulo 16 is one step back, so Down from 0 gives 15 and Up from 15 gives 0.
    color = (color + (code == kKeyUp ? 1 : 15)) % 16;
    DrawItem(Current);
    return false;
  }
  return TPopupList::HandleKey(code, ch, accepted);
}

void TColorPopup::Store() const {
  std::vector<TColorSetting> colors;
  for (const TItem& item : Items) colors.push_back({item.slot, item.color});
  SetColors(colors);
}
