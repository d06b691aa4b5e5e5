/*
 * Lets the user pick an earlier entry for an input line from a small modal list. The button
 * records the line's current text, runs a THistoryWindow over the line and, on cmOK, puts the
 * chosen text back into the line. The viewer inside the window ends that run itself, and the
 * selection has to be read before the window is deleted. The texts live in the history lists and
 * are found by historyId, so buttons with the same number share one list.
 */
#include "platform/tv/history.h"

#include "platform/tv/group.h"
#include "platform/tv/historylist.h"
#include "platform/tv/inputline.h"
#include "platform/tv/keys.h"
#include "platform/tv/scrollbar.h"

namespace tv {

namespace {
// arrow, sides
const TPalette kHistoryPalette("\x16\x17");
// Viewer colours through the history window: active, inactive, focused,
// selected, divider.
const TPalette kHistoryViewerPalette("\x06\x06\x07\x06\x06");
// History window entries as the dialog around it maps them: frame passive,
// frame active, frame icons, scroll bar page, scroll bar icons, viewer
// normal, viewer selected.
const TPalette kHistoryWindowPalette("\x13\x13\x15\x18\x19\x13\x14");
}  // namespace

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* h, TScrollBar* v, uint8_t id)
    : TListViewer(bounds, 1, h, v), historyId(id) {
  SetRange(HistoryCount(id));
  // THistory records the line's text just before opening the window, which puts it at index 0;
  // index 1 is then the entry before it.
  if (range > 1) FocusItem(1);  // the first text is usually what the line holds already
  if (hScrollBar != nullptr) {
    int widest = 0;
    for (int i = 0; i < range; ++i) widest = std::max<int>(widest, static_cast<int>(HistoryStr(id, i).size()));
    hScrollBar->SetRange(0, std::max(widest - size.x + 3, 0));
  }
}

const TPalette& THistoryViewer::GetPalette() const { return kHistoryViewerPalette; }

// A negative maxLen is raised to 0, since as size_t it would turn into a huge length and return
// the whole text.
std::string THistoryViewer::GetText(int item, int maxLen) {
  return HistoryStr(historyId, item).substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

void THistoryViewer::HandleEvent(TEvent& event) {
  if ((event.what == evMouseDown && (event.mouse.eventFlags & meDoubleClick)) ||
      (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
    // The base class gets the double click before the run ends, because GetSelection reads
    // whichever item is focused afterwards.
    if (event.what == evMouseDown) TListViewer::HandleEvent(event);
    EndModal(cmOK);
    ClearEvent(event);
    return;
  }
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
    EndModal(cmCancel);
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

THistoryWindow::THistoryWindow(const TRect& bounds, uint8_t id) : TWindow(bounds, "", wnNoNumber) {
  flags = wfClose;
  TRect r = GetExtent();
  // Both bars lie on the frame and are created first, as the viewer's constructor sets their
  // ranges.
  TScrollBar* v = new TScrollBar(TRect(r.b.x - 1, 1, r.b.x, r.b.y - 1));
  Insert(v);
  TScrollBar* h = new TScrollBar(TRect(2, r.b.y - 1, r.b.x - 2, r.b.y));
  Insert(h);
  r.Grow(-1, -1);
  viewer = new THistoryViewer(r, h, v, id);
  Insert(viewer);
}

const TPalette& THistoryWindow::GetPalette() const { return kHistoryWindowPalette; }

std::string THistoryWindow::GetSelection() const { return viewer->GetText(viewer->focused, 255); }

THistory::THistory(const TRect& bounds, TInputLine* aLink, uint8_t id) : TView(bounds), link(aLink), historyId(id) {
  // Post-processing lets the button see Down after the focused input line has left it unhandled.
  options |= ofPostProcess;
  eventMask |= evBroadcast;
}

const TPalette& THistory::GetPalette() const { return kHistoryPalette; }

void THistory::Draw() {
  TDrawBuffer b;
  // The tildes switch between the two colours of the pair: the sides use palette entry 2, the
  // arrow entry 1.
  b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
  WriteLine(0, 0, size.x, size.y, b);
}

void THistory::RecordHistory(const std::string& text) { HistoryAdd(historyId, text); }

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
  auto* w = new THistoryWindow(bounds, historyId);
  w->helpCtx = link->helpCtx;
  return w;
}

void THistory::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  bool open = event.what == evMouseDown ||
              (event.what == evKeyDown && event.keyDown.keyCode == kbDown && link != nullptr &&
               (link->state & sfFocused));
  if (open && link != nullptr && owner != nullptr) {
    ClearEvent(event);
    // If the line cannot take the focus, nothing is recorded or opened.
    if (!link->Focus()) return;
    RecordHistory(link->Text());
    // Below the line, one cell wider on each side, as tall as fits.
    TRect r = link->GetBounds();
    // A line at (10,5)-(30,6) in a large owner gives a window at (9,4)-(31,12). The frame's top is
    // one row above the line, and the first list row covers it.
    r.a.x -= 1;
    r.b.x += 1;
    r.b.y += 7;
    r.a.y -= 1;
    TRect limit = owner->GetExtent();
    r.Intersect(limit);
    r.b.y -= 1;
    // Three rows are the least that hold a frame and one text.
    if (r.Height() < 3 || r.Width() < 6) return;
    THistoryWindow* w = InitHistoryWindow(r);
    uint16_t c = owner->ExecView(w);
    if (c == cmOK) {
      std::string chosen = w->GetSelection();
      link->SetText(chosen);
      // Selecting the new text lets the next typed character replace it.
      link->SelectAll(true);
      link->DrawView();
    }
    delete w;
    return;
  }
  if (event.what == evBroadcast && link != nullptr) {
    // The event stays uncleared so that other history buttons get the broadcast too. Recording the
    // same text again just moves it to the front.
    if ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
        event.message.command == cmRecordHistory)
      RecordHistory(link->Text());
  }
}

}  // namespace tv
