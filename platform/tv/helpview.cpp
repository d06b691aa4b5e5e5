/*
 * Shows help topics in a scrolling view and lets the user move along their cross references.
 * Relayout turns the current topic into screen lines and keyword groups, and has to run after each
 * change of topic or size, because drawing, scrolling and mouse hits all read its results.
 * SwitchToTopic is the common path for following a reference and for going back, with the topics
 * left behind kept on a stack. The top line and the scroll bar are kept equal in both directions.
 * The window owns the file and the viewer borrows it.
 */
#include "platform/tv/helpview.h"

#include <algorithm>

#include "platform/tv/keys.h"
#include "platform/tv/scrollbar.h"

namespace tv {

namespace {
// normal text, keyword, selected keyword
const TPalette kHelpViewerPalette("\x06\x07\x08");
// Application entries 64..71: frame passive, frame active, frame icons,
// scroll bar page, scroll bar icons, normal text, keyword, selected keyword.
const TPalette kHelpWindowPalette("\x40\x41\x42\x43\x44\x45\x46\x47");
}  // namespace

THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* v, const THelpFile* f, uint16_t context)
    : TView(bounds), file(f), vScrollBar(v), topic(f->TopicIndexForContext(context)) {
  options |= ofSelectable | ofFirstClick;
  eventMask |= evBroadcast;
  growMode = gfGrowHiX | gfGrowHiY;
  Relayout();
}

const TPalette& THelpViewer::GetPalette() const { return kHelpViewerPalette; }

void THelpViewer::ChangeBounds(const TRect& bounds) {
  TView::ChangeBounds(bounds);
  Relayout();
}

void THelpViewer::Relayout() {
  // Text starts in column 1, so the layout gets one column less than the view. The lower limit
  // keeps the width positive in a tiny view.
  layout = LayoutHelpTopic(file->Topic(topic), std::max(size.x - 1, 1));
  keywords.clear();
  for (size_t i = 0; i < layout.refs.size(); ++i) {
    // The layout lists the pieces of one reference next to each other, so a change of ref starts a
    // new keyword. A reference broken over two lines becomes one keyword with two pieces.
    if (keywords.empty() || layout.refs[keywords.back()[0]].ref != layout.refs[i].ref) keywords.push_back({});
    keywords.back().push_back(i);
  }
  // Without keywords the upper limit would be -1; raising it to 0 keeps the range valid for
  // std::clamp.
  selected = std::clamp(selected, 0, std::max(static_cast<int>(keywords.size()) - 1, 0));
  // The last page stays full: 40 lines in a view of 16 rows give a highest top line of 24, and a
  // topic that fits gives 0.
  int maxTop = std::max(static_cast<int>(layout.lines.size()) - size.y, 0);
  topLine = std::clamp(topLine, 0, maxTop);
  if (vScrollBar != nullptr) vScrollBar->SetParams(topLine, 0, maxTop, std::max(size.y - 1, 1), 1);
}

int THelpViewer::SelectedRef() const {
  if (keywords.empty()) return -1;
  return static_cast<int>(layout.refs[keywords[static_cast<size_t>(selected)][0]].ref);
}

void THelpViewer::Draw() {
  uint8_t normal = static_cast<uint8_t>(GetColor(1));
  uint8_t keyword = static_cast<uint8_t>(GetColor(2));
  uint8_t chosen = static_cast<uint8_t>(GetColor(3));
  for (int y = 0; y < size.y; ++y) {
    int line = topLine + y;
    TDrawBuffer b;
    b.MoveChar(0, ' ', normal, size.x);
    if (line < static_cast<int>(layout.lines.size())) {
      b.MoveStr(1, layout.lines[static_cast<size_t>(line)], normal, size.x - 1);
      for (size_t k = 0; k < keywords.size(); ++k)
        for (size_t piece : keywords[k]) {
          const THelpLayoutRef& r = layout.refs[piece];
          if (r.line != line) continue;
          uint8_t c = static_cast<int>(k) == selected ? chosen : keyword;
          // The text is already in the buffer, so just the attributes change. The 1 is the blank
          // left column.
          for (int i = 0; i < r.length; ++i) b.PutAttribute(1 + r.column + i, c);
        }
    }
    WriteLine(0, y, size.x, 1, b);
  }
}

void THelpViewer::ScrollTo(int line) {
  int maxTop = std::max(static_cast<int>(layout.lines.size()) - size.y, 0);
  line = std::clamp(line, 0, maxTop);
  if (line == topLine) return;
  // topLine is set before the bar, so a change message from the bar finds both values equal in
  // HandleEvent and does nothing more.
  topLine = line;
  if (vScrollBar != nullptr) vScrollBar->SetValue(topLine);
  DrawView();
}

void THelpViewer::SelectKeyword(int k) {
  if (keywords.empty()) return;
  int n = static_cast<int>(keywords.size());
  // Wraps around at both ends. With 3 keywords, -1 becomes 2 and 3 becomes 0; the added n is
  // needed because % keeps the minus sign.
  selected = ((k % n) + n) % n;
  const THelpLayoutRef& r = layout.refs[keywords[static_cast<size_t>(selected)][0]];
  if (r.line < topLine) ScrollTo(r.line);
  else if (r.line >= topLine + size.y) ScrollTo(r.line - size.y + 1);
  DrawView();
}

void THelpViewer::SwitchToTopic(uint32_t t, bool remember) {
  // Going back passes false for remember; otherwise the topic being left would go on the stack and
  // Backspace would swing between two topics.
  if (remember) back.push_back(topic);
  topic = t;
  selected = 0;
  topLine = 0;
  Relayout();
  DrawView();
}

void THelpViewer::FollowSelected() {
  int ref = SelectedRef();
  if (ref < 0) return;
  SwitchToTopic(file->Topic(topic).crossRefs[static_cast<size_t>(ref)].target);
}

void THelpViewer::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evKeyDown) {
    switch (event.keyDown.keyCode) {
      case kbTab: SelectKeyword(selected + 1); break;
      case kbShiftTab: SelectKeyword(selected - 1); break;
      case kbEnter: FollowSelected(); break;
      case kbBack:
      case kbAltF1:
        if (!back.empty()) {
          uint32_t t = back.back();
          back.pop_back();
          SwitchToTopic(t, false);
        }
        break;
      case kbUp: ScrollTo(topLine - 1); break;
      case kbDown: ScrollTo(topLine + 1); break;
      case kbPgUp: ScrollTo(topLine - std::max(size.y - 1, 1)); break;
      case kbPgDn: ScrollTo(topLine + std::max(size.y - 1, 1)); break;
      case kbHome:
      case kbCtrlPgUp: ScrollTo(0); break;
      case kbEnd:
      case kbCtrlPgDn: ScrollTo(static_cast<int>(layout.lines.size())); break;
      // Other keys stay uncleared, so that another view can still handle them.
      default: return;
    }
    ClearEvent(event);
  } else if (event.what == evMouseDown) {
    TPoint p = MakeLocal(event.mouse.where);
    int line = topLine + p.y;
    for (size_t k = 0; k < keywords.size(); ++k)
      for (size_t piece : keywords[k]) {
        const THelpLayoutRef& r = layout.refs[piece];
        if (r.line == line && p.x >= 1 + r.column && p.x < 1 + r.column + r.length) {
          selected = static_cast<int>(k);
          DrawView();
          // Following a reference rebuilds layout and keywords, which ends the life of r and of
          // the vectors being looped over, so the method has to return without touching them.
          if (event.mouse.eventFlags & meDoubleClick) FollowSelected();
          ClearEvent(event);
          return;
        }
      }
    ClearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
             event.message.infoPtr == vScrollBar && vScrollBar != nullptr) {
    if (vScrollBar->value != topLine) {
      topLine = vScrollBar->value;
      DrawView();
    }
  }
}

THelpWindow::THelpWindow(std::unique_ptr<THelpFile> f, uint16_t context)
    : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber), file(std::move(f)) {
  options |= ofCentered;
  TRect r = GetExtent();
  // The bar has to exist before the viewer, whose constructor already sets its range through
  // Relayout.
  TScrollBar* sb = new TScrollBar(TRect(r.b.x - 1, 1, r.b.x, r.b.y - 1));
  Insert(sb);
  // In the 50 by 18 window this leaves the viewer 46 columns and 16 rows, so text wraps at 45.
  r.Grow(-2, -1);
  viewer = new THelpViewer(r, sb, file.get(), context);
  Insert(viewer);
}

const TPalette& THelpWindow::GetPalette() const { return kHelpWindowPalette; }

void THelpWindow::HandleEvent(TEvent& event) {
  // In a modal run Esc, cmClose and cmCancel end the run here, before TWindow can act on them.
  if (state & sfModal) {
    bool esc = event.what == evKeyDown && event.keyDown.keyCode == kbEsc;
    bool close = event.what == evCommand && (event.message.command == cmClose || event.message.command == cmCancel);
    if (esc || close) {
      EndModal(cmCancel);
      ClearEvent(event);
      return;
    }
  }
  TWindow::HandleEvent(event);
}

}  // namespace tv
