#pragma once
// The items of the track view's display list. Each draws itself through the
// pen; drawn again in XOR it erases itself.
#include <cstdint>

#include "graphics/pen.h"
#include "graphics/satname.h"
#include "graphics/screenrect.h"

class TDisplayItem {
 public:
  virtual ~TDisplayItem() = default;
  virtual void Draw(TPen& pen) const = 0;

  TPixel Position;
  std::int16_t Size = 0;
  std::uint8_t Color = 0;
  bool Xor = true;
  std::uint8_t State = 0;  // 1 single, 2 trail, 0 drawn and waiting to be erased
  std::uint16_t Key = 0;
  // Element number within one update. Wide enough that a full database of
  // satellites, each with several elements and lines to every site, never
  // wraps it: two elements on one layer would interleave their line
  // sequences and lose items as duplicates.
  std::uint32_t Layer = 0;
};

class TPointItem : public TDisplayItem {
 public:
  void Draw(TPen& pen) const override;
};

class TMoveToItem : public TDisplayItem {
 public:
  void Draw(TPen& pen) const override;
};

class TLineToItem : public TDisplayItem {
 public:
  void Draw(TPen& pen) const override;
};

class TLineItem : public TDisplayItem {
 public:
  void Draw(TPen& pen) const override;
  TPixel Position2;
};

class TCircleItem : public TDisplayItem {
 public:
  void Draw(TPen& pen) const override;
  std::int16_t Radius = 0;
  bool Filled = false;
};

class TImageItem : public TDisplayItem {
 public:
  void Draw(TPen& pen) const override;
  const TSatLabel* Label = nullptr;
};
