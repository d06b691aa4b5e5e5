/*
 * Keeps the one cell buffer and cursor in static members and passes them to the installed backend.
 * Changes set a dirty flag, and Flush does nothing without it, so code that writes cells through
 * Row must call Touch.
 */
#include "platform/tv/screen.h"

namespace tv {

std::unique_ptr<TScreenBackend> TScreen::backend_;
std::vector<TScreenCell> TScreen::cells_;
TPoint TScreen::size_;
TPoint TScreen::cursor_;
bool TScreen::cursorVisible_ = false;
bool TScreen::cursorBlock_ = false;
bool TScreen::dirty_ = false;
uint64_t TScreen::flushes_ = 0;
std::chrono::steady_clock::time_point TScreen::lastFlush_;

void TScreen::Open(std::unique_ptr<TScreenBackend> backend) {
  backend_.reset();
  backend_ = std::move(backend);
  // Forgetting the old size makes SyncSize allocate the buffer even when the new backend has the
  // same dimensions as the last.
  size_ = TPoint{};
  SyncSize();
  Clear();
}

void TScreen::Close() {
  backend_.reset();
  cells_.clear();
  size_ = TPoint{};
}

bool TScreen::SyncSize() {
  if (!backend_) return false;
  TPoint s = backend_->Size();
  if (s == size_) return false;
  size_ = s;
  // The old contents are dropped, not copied across, so views have to draw again after a resize.
  cells_.assign(static_cast<size_t>(s.x) * static_cast<size_t>(s.y), TScreenCell{});
  dirty_ = true;
  return true;
}

void TScreen::Clear(uint8_t attr) {
  for (auto& c : cells_) c = TScreenCell{' ', attr};
  dirty_ = true;
}

void TScreen::SetCursor(TPoint p, bool visible, bool block) {
  if (p == cursor_ && visible == cursorVisible_ && block == cursorBlock_) return;
  cursor_ = p;
  cursorVisible_ = visible;
  cursorBlock_ = block;
  dirty_ = true;
}

void TScreen::Flush() {
  if (!backend_ || !dirty_) return;
  backend_->Show(cells_, size_, cursor_, cursorVisible_, cursorBlock_);
  dirty_ = false;
  ++flushes_;
  lastFlush_ = std::chrono::steady_clock::now();
}

void TScreen::FlushSoon() {
  if (!dirty_) return;
  // A call 10 ms after the last flush leaves the change dirty for a later call.
  if (std::chrono::steady_clock::now() - lastFlush_ >= std::chrono::milliseconds(40)) Flush();
}

bool TScreen::WaitEvent(TEvent& event, int timeoutMs) {
  if (!backend_) return false;
  return backend_->WaitEvent(event, timeoutMs);
}

}  // namespace tv
