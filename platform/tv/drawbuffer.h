#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>

#include "platform/tv/palette.h"
#include "platform/tv/screencell.h"

namespace tv {

// Widest line a view can draw in one call.
constexpr int kMaxViewWidth = 1024;

// One line of cells that a view fills and then writes with WriteLine or
// WriteBuf. Writes past the end are dropped. A character 0 or an
// attribute 0 leaves what is already in the cell.
class TDrawBuffer {
public:
  TDrawBuffer() = default;

  void MoveChar(int indent, char c, uint8_t attr, int count);
  // Returns the number of cells written.
  int MoveStr(int indent, std::string_view str, uint8_t attr, int maxWidth = INT_MAX);
  // A text with ~highlight~ marks: the low byte of attrs colours normal
  // parts, the high byte the parts between '~'. Returns cells written.
  int MoveCStr(int indent, std::string_view str, TAttrPair attrs);
  void MoveBuf(int indent, const TScreenCell* src, int count);
  void MoveBuf(int indent, const void* chars, uint8_t attr, int count);
  void PutChar(int indent, char c);
  void PutAttribute(int indent, uint8_t attr);

  TScreenCell& operator[](int i) { return data_[static_cast<size_t>(i)]; }
  const TScreenCell& operator[](int i) const { return data_[static_cast<size_t>(i)]; }
  const TScreenCell* Data() const { return data_.data(); }

private:
  std::array<TScreenCell, kMaxViewWidth> data_{};
};

}  // namespace tv
