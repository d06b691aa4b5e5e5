/*
 * Stands in for a terminal: events come from a queue filled beforehand and output is read back as
 * cells. WaitEvent hands out the queue in order, calls the idle hook when it is empty and throws
 * once waiting has gone on too long. CharAt, Text, Row and Find read the buffer of TScreen, while
 * ShownText reads the copy kept by the last Show, so the two can differ until a flush.
 */
#include "platform/tv/headless.h"

#include "platform/tv/cp437.h"
#include "platform/tv/keys.h"

namespace tv {

THeadlessScreen* THeadlessScreen::Install(int cols, int rows) {
  auto screen = std::make_unique<THeadlessScreen>(cols, rows);
  // Taken before the move, which leaves screen empty.
  THeadlessScreen* p = screen.get();
  TScreen::Open(std::move(screen));
  return p;
}

bool THeadlessScreen::WaitEvent(TEvent& event, int timeoutMs) {
  if (queue_.empty()) {
    // The hook may feed events, so the queue is tested again afterwards.
    if (idleHook_) idleHook_();
    // A poll without waiting (EscPressed between work steps) is not a
    // program waiting for input.
    if (queue_.empty() && timeoutMs == 0) return false;
    if (queue_.empty()) {
      // With a limit of 20000 the 20001st empty wait in a row throws. The count is cleared first,
      // so the screen can be used again after the exception.
      if (++emptyPolls_ > starveLimit_) {
        emptyPolls_ = 0;
        throw THeadlessStarved();
      }
      return false;
    }
  }
  emptyPolls_ = 0;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

bool THeadlessScreen::TakeResize() {
  // Reports a change once; several Resize calls before it count as one.
  bool r = resized_;
  resized_ = false;
  return r;
}

void THeadlessScreen::FeedKey(uint16_t keyCode, uint16_t shift) { queue_.push_back(TEvent::Key(keyCode, shift)); }

void THeadlessScreen::FeedText(std::string_view text) {
  for (char c : text) FeedKey(KeyCodeOf(static_cast<uint8_t>(c)));
}

void THeadlessScreen::FeedMouse(uint16_t what, int x, int y, uint8_t buttons, uint8_t flags) {
  TEvent e;
  e.what = what;
  e.mouse.where = {x, y};
  e.mouse.buttons = what == evMouseUp ? 0 : buttons;
  e.mouse.eventFlags = flags;
  queue_.push_back(e);
}

void THeadlessScreen::FeedClick(int x, int y, bool doubleClick) {
  FeedMouse(evMouseDown, x, y, mbLeftButton, doubleClick ? meDoubleClick : 0);
  FeedMouse(evMouseUp, x, y, 0);
}

void THeadlessScreen::Resize(int cols, int rows) {
  size_ = {cols, rows};
  resized_ = true;
}

uint8_t THeadlessScreen::CharAt(int x, int y) const {
  // Cells off the screen read as 0, so Text keeps its full width there, padded with zero bytes.
  if (x < 0 || y < 0 || x >= TScreen::Cols() || y >= TScreen::Rows()) return 0;
  return TScreen::At(x, y).ch;
}

uint8_t THeadlessScreen::AttrAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= TScreen::Cols() || y >= TScreen::Rows()) return 0;
  return TScreen::At(x, y).attr;
}

std::string THeadlessScreen::Text(int x, int y, int width) const {
  std::string s;
  for (int i = 0; i < width; ++i) s.push_back(static_cast<char>(CharAt(x + i, y)));
  return s;
}

std::string THeadlessScreen::ShownText(int x, int y, int width) const {
  std::string s;
  for (int i = 0; i < width; ++i) {
    const int cx = x + i;
    const bool inside = cx >= 0 && y >= 0 && cx < shownSize_.x && y < shownSize_.y;
    // Rows are stored one after another: at width 80, cell (5, 2) is at index 165. Before the
    // first Show the size is 0 by 0 and everything reads as blanks.
    s.push_back(inside ? static_cast<char>(shown_[static_cast<size_t>(y * shownSize_.x + cx)].ch) : ' ');
  }
  return s;
}

std::string THeadlessScreen::Row(int y) const { return Text(0, y, TScreen::Cols()); }

std::string THeadlessScreen::Snapshot() const {
  std::string out;
  for (int y = 0; y < TScreen::Rows(); ++y) {
    out += Cp437ToUtf8(Row(y));
    out.push_back('\n');
  }
  return out;
}

TPoint THeadlessScreen::Find(std::string_view text) const {
  for (int y = 0; y < TScreen::Rows(); ++y) {
    // A CP437 row has one byte per cell, so the byte position is the column. A text running over
    // two rows is not found.
    auto p = Row(y).find(text);
    if (p != std::string::npos) return {static_cast<int>(p), y};
  }
  return {-1, -1};
}

}  // namespace tv
