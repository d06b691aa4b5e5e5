/*
 * Builds a framed window from six panes and keeps them in step with its position, size and
 * colours. The constructor creates the panes; SetSize and MoveTo record the new numbers and lay
 * the same panes out again without drawing the window. DrawWindow paints the frame and title bar,
 * while the client area has its own calls.
 */
#include "graphics/graphwindow.h"

#include <algorithm>
#include <utility>

#include "platform/bgi/graph.h"

TGraphWindow::TGraphWindow(std::string title, int x, int y, int width, int height, std::uint8_t clientColor,
                           std::uint8_t frameColor, std::uint8_t titleTextColor)
    : ClientColor(clientColor),
      TitleTextColor(titleTextColor),
      TitleBarColor(frameColor),
      FrameColor(frameColor),
      Title(std::move(title)),
      X(x),
      Y(y),
      Width(static_cast<std::int16_t>(width)),
      Height(static_cast<std::int16_t>(height)) {
  // Called from a constructor, this runs the version in this class even when a derived class
  // overrides CreatePanes.
  CreatePanes();
}

TGraphWindow::TGraphWindow(std::string title, int x, int y, int width, int height, std::uint8_t clientColor,
                           const TParams& params)
    : TGraphWindow(std::move(title), x, y, width, height, clientColor,
                   static_cast<std::uint8_t>(params.Colors[kFrameColor] & 0xFF),
                   static_cast<std::uint8_t>(params.Colors[kFrameTitleColor] & 0xFF)) {}

// PlacePanes repeats this arithmetic, and WindowClientRect in the layout code relies on the same
// border and title height, so change them together. At (0, 0) with size 200 by 100 and border 8,
// the right pane starts at x 191, the bottom one at y 92, and the client is 182 by 62 at (9, 30).
void TGraphWindow::CreatePanes() {
  const int b = Border, W = Width, H = Height;
  Left = std::make_unique<TPane>(X, Y, b, H, 1, TPane::kRaised, FrameColor);
  Right = std::make_unique<TPane>(X + W - b - 1, Y, b, H, 1, TPane::kRaised, FrameColor);
  Top = std::make_unique<TPane>(X + b, Y, W - 2 * b - 2, b, 1, TPane::kRaised, FrameColor);
  Bottom = std::make_unique<TPane>(X + b, Y + H - b, W - 2 * b - 2, b, 1, TPane::kRaised, FrameColor);
  TitleBar = std::make_unique<TTitlePane>(X + b, Y + b, W - 2 * b - 2, 20, TitleBarColor, TitleTextColor, Title);
  Client = std::make_unique<TPane>(X + b + 1, Y + b + 22, W - 2 * b - 2, H - 2 * b - 22, 1, TPane::kSunken,
                                   ClientColor);
}

void TGraphWindow::PlacePanes() {
  const int b = Border, W = Width, H = Height;
  Left->MoveTo(X, Y);
  Left->SetSize(b, H);
  Right->MoveTo(X + W - b - 1, Y);
  Right->SetSize(b, H);
  Top->MoveTo(X + b, Y);
  Top->SetSize(W - 2 * b - 2, b);
  Bottom->MoveTo(X + b, Y + H - b);
  Bottom->SetSize(W - 2 * b - 2, b);
  TitleBar->MoveTo(X + b, Y + b);
  TitleBar->SetSize(W - 2 * b - 2, 20);
  Client->MoveTo(X + b + 1, Y + b + 22);
  Client->SetSize(W - 2 * b - 2, H - 2 * b - 22);
}

void TGraphWindow::SetSize(int width, int height) {
  Width = static_cast<std::int16_t>(width);
  Height = static_cast<std::int16_t>(height);
  PlacePanes();
}

void TGraphWindow::MoveTo(int x, int y) {
  X = x;
  Y = y;
  PlacePanes();
}

void TGraphWindow::DrawWindow() {
  int x2 = std::min(X + Width - 1, bgi::GetMaxX()), y2 = std::min(Y + Height - 1, bgi::GetMaxY());
  // The viewport is cut to the screen, so a window partly off it clears just its visible part.
  bgi::SetViewPort(std::max(X, 0), std::max(Y, 0), x2, y2, true);
  bgi::ClearViewPort();
  Left->Draw();
  Right->Draw();
  Top->Draw();
  Bottom->Draw();
  TitleBar->Draw();
}

void TGraphWindow::DrawClient() { Client->Draw(); }
void TGraphWindow::FillClient() { Client->FillPane(); }
void TGraphWindow::SelectClient() { Client->SelectViewport(); }

void TGraphWindow::SetTitle(std::string title) {
  // Title takes a copy first, because the next line moves the string away.
  Title = title;
  TitleBar->SetText(std::move(title), TitleTextColor);
}

void TGraphWindow::SetClientColor(std::uint8_t color) {
  ClientColor = color;
  Client->Fill = color;
}
