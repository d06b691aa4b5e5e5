#pragma once
#include <cstdint>

#include "platform/tv/inputline.h"

// A field that shows one of the 16 text colours as a bar of full blocks;
// a click or Down steps to the next colour, Up to the previous one. Its
// data is the colour number as a 16-bit integer.
class TColorField : public tv::TInputLine {
public:
  explicit TColorField(const tv::TRect& bounds);

  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;
  std::size_t DataSize() override { return sizeof(std::uint16_t); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  std::uint16_t color = 0;
};
