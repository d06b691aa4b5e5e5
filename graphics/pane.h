#pragma once
// Bevelled rectangles the graphics windows are built from.
#include <cstdint>
#include <string>

#include "graphics/screenrect.h"

class TPane {
 public:
  static constexpr std::uint8_t kRaised = 2;
  static constexpr std::uint8_t kSunken = 1;

  TPane(int x, int y, int width, int height, int bevel, std::uint8_t style, std::uint8_t fill,
        std::uint8_t light = 15, std::uint8_t dark = 8);
  virtual ~TPane() = default;

  virtual void SetSize(int width, int height);
  virtual void MoveTo(int x, int y);
  // The pane's rectangle as the clipped viewport.
  virtual void SelectViewport();
  virtual void FillPane();
  // Bevel, fill, then the content.
  virtual void Draw();
  virtual void DrawContent();

  std::int16_t Bevel;
  std::int16_t Width, Height;
  std::uint8_t Style;
  std::uint8_t Light, Dark;
  std::uint8_t Fill;
  TScreenRect Rect;
  std::int32_t X, Y;

 private:
  void UpdateRect();
};

// A striped bar with a title on a solid patch.
class TTitlePane : public TPane {
 public:
  TTitlePane(int x, int y, int width, int height, std::uint8_t fill, std::uint8_t textColor,
             std::string text);
  void DrawContent() override;
  void SetText(std::string text, std::uint8_t textColor);

  std::uint8_t TextColor;
  std::string Text;
};

// A pane showing one text in the default font.
class TTextPane : public TPane {
 public:
  TTextPane(int x, int y, int width, int height, int bevel, std::uint8_t style, std::uint8_t fill,
            std::string text, int textX, int textY, std::uint8_t textColor, std::uint8_t textSize);
  void DrawContent() override;

  std::string Text;
  std::int16_t TextX, TextY;
  std::uint8_t TextColor, TextSize;
};
