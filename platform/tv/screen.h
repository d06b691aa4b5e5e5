#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tv/event.h"
#include "platform/tv/rect.h"
#include "platform/tv/screencell.h"

namespace tv {

// What shows the cell buffer and delivers input: a real terminal or a test
// double. Views never see which one runs.
class TScreenBackend {
public:
  virtual ~TScreenBackend() = default;

  virtual TPoint Size() const = 0;
  // Monochrome terminals get the monochrome palette.
  virtual bool HasColor() const { return true; }
  // Shows the buffer (cols * rows cells, row by row) and the cursor.
  virtual void Show(const std::vector<TScreenCell>& cells, TPoint size, TPoint cursor,
                    bool cursorVisible, bool cursorBlock) = 0;
  // Waits at most timeoutMs for one input event; false when none came.
  virtual bool WaitEvent(TEvent& event, int timeoutMs) = 0;
  // True once after the terminal changed its size.
  virtual bool TakeResize() { return false; }
  // Gives the terminal back (for a graphics screen or a shell) and takes it again.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Rings the terminal's bell.
  virtual void Bell() {}
};

// The one text screen: the cell buffer views draw into, the cursor, and the
// backend that shows it.
class TScreen {
public:
  // Installs a backend (the previous one is shut down) and sizes the buffer.
  static void Open(std::unique_ptr<TScreenBackend> backend);
  // Shuts the backend down; the terminal is restored.
  static void Close();
  static bool IsOpen() { return backend_ != nullptr; }
  static TScreenBackend* Backend() { return backend_.get(); }

  static int Cols() { return size_.x; }
  static int Rows() { return size_.y; }
  static TPoint Size() { return size_; }
  // Resizes the buffer to the backend's size; true when the size changed.
  static bool SyncSize();

  static TScreenCell* Row(int y) { return &cells_[static_cast<size_t>(y) * static_cast<size_t>(size_.x)]; }
  static const std::vector<TScreenCell>& Cells() { return cells_; }
  static TScreenCell At(int x, int y) { return cells_[static_cast<size_t>(y * size_.x + x)]; }
  static void Clear(uint8_t attr = 0x07);

  static void SetCursor(TPoint p, bool visible, bool block);
  static TPoint Cursor() { return cursor_; }
  static bool CursorVisible() { return cursorVisible_; }

  // Marks the buffer changed; Flush sends it to the backend.
  static void Touch() { dirty_ = true; }
  static void Flush();
  // Flushes when nothing was shown for a while: keeps progress output of
  // long synchronous work visible without refreshing on every write.
  static void FlushSoon();
  static uint64_t FlushCount() { return flushes_; }

  static bool WaitEvent(TEvent& event, int timeoutMs);
  static void Bell() {
    if (backend_) backend_->Bell();
  }

private:
  static std::unique_ptr<TScreenBackend> backend_;
  static std::vector<TScreenCell> cells_;
  static TPoint size_;
  static TPoint cursor_;
  static bool cursorVisible_;
  static bool cursorBlock_;
  static bool dirty_;
  static uint64_t flushes_;
  static std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace tv
