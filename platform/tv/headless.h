#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/tv/screen.h"

namespace tv {

// Thrown when a program waits for input that a test never fed: a test that
// forgot a key fails at once instead of hanging.
class THeadlessStarved : public std::runtime_error {
public:
  THeadlessStarved() : std::runtime_error("headless screen: waiting for input that was never fed") {}
};

// A screen without a terminal, for tests: input is fed in advance, the cells
// are read back.
class THeadlessScreen : public TScreenBackend {
public:
  THeadlessScreen(int cols, int rows) : size_{cols, rows} {}

  // Makes a headless screen the current one and returns it (owned by TScreen).
  static THeadlessScreen* Install(int cols = 80, int rows = 25);

  TPoint Size() const override { return size_; }
  bool HasColor() const override { return color_; }
  void Show(const std::vector<TScreenCell>& cells, TPoint size, TPoint, bool, bool) override {
    ++shows_;
    shown_ = cells;
    shownSize_ = size;
  }
  bool WaitEvent(TEvent& event, int timeoutMs) override;
  bool TakeResize() override;
  void Suspend() override { suspended_ = true; }
  void Resume() override { suspended_ = false; }
  void Bell() override { ++bells_; }
  // How often the bell rang.
  int Bells() const { return bells_; }

  // Input.
  void FeedKey(uint16_t keyCode, uint16_t shift = 0);
  // Each character as the keyboard types it (Ctrl letters, Enter, Tab...).
  void FeedText(std::string_view text);
  void FeedMouse(uint16_t what, int x, int y, uint8_t buttons = mbLeftButton, uint8_t flags = 0);
  // A press and a release at one cell.
  void FeedClick(int x, int y, bool doubleClick = false);
  void FeedEvent(const TEvent& e) { queue_.push_back(e); }
  size_t Pending() const { return queue_.size(); }
  void Resize(int cols, int rows);
  void SetColor(bool color) { color_ = color; }

  // Called each time the program finds no input; a test can look at the
  // screen or feed more there. Without new input a program that waits is
  // starved after `starveLimit` such calls in a row (polls that do not wait
  // never starve).
  void OnIdle(std::function<void()> hook) { idleHook_ = std::move(hook); }
  void SetStarveLimit(int polls) { starveLimit_ = polls; }

  // Output.
  uint8_t CharAt(int x, int y) const;
  uint8_t AttrAt(int x, int y) const;
  // A row's CP437 bytes.
  std::string Row(int y) const;
  // Part of a row: width cells from x.
  std::string Text(int x, int y, int width) const;
  // The whole screen as UTF-8, rows separated by '\n'.
  std::string Snapshot() const;
  // Top-left cell of the first occurrence of a CP437 text, or {-1, -1}.
  TPoint Find(std::string_view text) const;
  bool Contains(std::string_view text) const { return Find(text).x >= 0; }
  int Shows() const { return shows_; }
  // Part of a row as the last Show sent it: what a terminal would be
  // showing, which lags the buffer until the next flush.
  std::string ShownText(int x, int y, int width) const;
  bool Suspended() const { return suspended_; }

private:
  TPoint size_;
  std::deque<TEvent> queue_;
  std::function<void()> idleHook_;
  int starveLimit_ = 20000;
  int emptyPolls_ = 0;
  int shows_ = 0;
  std::vector<TScreenCell> shown_;
  TPoint shownSize_{0, 0};
  bool resized_ = false;
  bool color_ = true;
  bool suspended_ = false;
  int bells_ = 0;
};

}  // namespace tv
