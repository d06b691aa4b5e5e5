#pragma once
// The one screen and its drawing state, shared by the primitive files.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bgi/backend.h"
#include "platform/bgi/graph.h"

namespace bgi::detail {

struct TDevice {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  bool open = false;
  bool dirty = true;
  int result = kGraphOk;
  std::string openError;  // why the last InitGraph found no screen
  TViewPort view;
  int cpX = 0, cpY = 0;
  int color = 15;
  int bkColor = 0;
  int writeMode = CopyPut;
  std::uint16_t linePattern = 0xFFFF;
  int thickness = kNormWidth;
  int fillStyle = kSolidFill;
  int fillColor = 15;
  int font = kDefaultFont;
  int textSize = 1;
  std::deque<std::uint8_t> keys;
  std::unique_ptr<TBackend> backend;
  bool backendChosen = false;
  bool keepTexts = true;  // the backend's KeepsTexts
  TBackendKind backendKind = TBackendKind::Automatic;
  TTerminalLimits terminalLimits;
  int terminalIn = 0, terminalOut = 1;
};

TDevice& Dev();

// Clip rectangle in screen coordinates: the viewport when it clips, else the
// screen.
struct TClip {
  int x1, y1, x2, y2;
};
inline TClip CurrentClip() {
  const TDevice& d = Dev();
  if (!d.view.clip) return {0, 0, kScreenWidth - 1, kScreenHeight - 1};
  return {d.view.x1 < 0 ? 0 : d.view.x1, d.view.y1 < 0 ? 0 : d.view.y1,
          d.view.x2 >= kScreenWidth ? kScreenWidth - 1 : d.view.x2,
          d.view.y2 >= kScreenHeight ? kScreenHeight - 1 : d.view.y2};
}

inline std::uint8_t Combine(std::uint8_t old, int color, int op) {
  switch (op) {
    case XORPut: return static_cast<std::uint8_t>((old ^ color) & 15);
    case OrPut: return static_cast<std::uint8_t>((old | color) & 15);
    case AndPut: return static_cast<std::uint8_t>((old & color) & 15);
    case NotPut: return static_cast<std::uint8_t>(~color & 15);
    default: return static_cast<std::uint8_t>(color & 15);
  }
}

// Plots at screen coordinates within the clip rectangle.
inline void PlotAbs(const TClip& c, int x, int y, int color, int op) {
  if (x < c.x1 || x > c.x2 || y < c.y1 || y > c.y2) return;
  std::uint8_t& p = Dev().pixels[y * kScreenWidth + x];
  p = Combine(p, color, op);
}

// Plots each of a set of viewport-relative pixels once, so that XOR drawing
// of shapes whose parts overlap still undoes itself when drawn again.
void PlotSet(std::vector<std::pair<int, int>>& points, int color, int op);

// Pixels of a line, both ends included, in drawing order.
void LinePixels(int x1, int y1, int x2, int y2, std::vector<std::pair<int, int>>& out);

}  // namespace bgi::detail
