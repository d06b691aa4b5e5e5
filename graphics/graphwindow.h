#pragma once
// A framed window of the graphics screen: four raised frame panes, a title
// bar and a sunken client area. Drawing into the window afterwards uses
// coordinates relative to the client's top-left corner.
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/pane.h"
#include "store/params.h"

class TGraphWindow {
 public:
  static constexpr int kBorder = 8;

  // frameColor is FRAMECOLOR (frame and title bar), titleTextColor FRAMETITLECOLOR.
  TGraphWindow(std::string title, int x, int y, int width, int height, std::uint8_t clientColor,
               std::uint8_t frameColor, std::uint8_t titleTextColor);
  // With FRAMECOLOR and FRAMETITLECOLOR of the parameter record.
  TGraphWindow(std::string title, int x, int y, int width, int height, std::uint8_t clientColor, const TParams& params);
  virtual ~TGraphWindow() = default;

  virtual void SetSize(int width, int height);
  virtual void MoveTo(int x, int y);
  virtual void CreatePanes();
  virtual void DrawWindow();
  virtual void DrawClient();
  virtual void FillClient();
  virtual void SelectClient();

  void SetTitle(std::string title);
  void SetClientColor(std::uint8_t color);

  std::unique_ptr<TPane> Client, Top, Bottom, Right, Left;
  std::unique_ptr<TTitlePane> TitleBar;
  std::uint8_t ClientColor, TitleTextColor, TitleBarColor, FrameColor;
  std::int16_t Border = kBorder;
  std::string Title;
  std::int32_t X, Y;
  std::int16_t Width, Height;

 private:
  void PlacePanes();
};
