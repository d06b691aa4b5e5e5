#pragma once
// A site's sky chart beside the track view: zenith at the centre, north up,
// east to the right, the horizon 90 degrees out; the satellites above the
// site's minimum elevation as points, names and lines to the centre.
#include <cstdint>
#include <memory>

#include "graphics/displaylist.h"
#include "graphics/graphwindow.h"
#include "graphics/screenrect.h"
#include "graphics/trackinputs.h"
#include "orbit/elements.h"

class TSite;
class TSatellite;

// Pixels per degree of zenith distance are stretched vertically by this
// factor on the screen the chart is drawn on.
double SiteViewAspect(int maxY);

class TSiteView {
 public:
  // site may be null: the window is then "Inactive".
  TSiteView(const TTrackInputs& inputs, const TSite* site, const TScreenRect& rect, bool shown, std::uint8_t discColor);
  // The view keeps the inputs: a temporary would not outlive it.
  TSiteView(const TTrackInputs&& inputs, const TSite* site, const TScreenRect& rect, bool shown,
            std::uint8_t discColor) = delete;
  virtual ~TSiteView();

  virtual void FillClient();
  virtual void Redraw();
  // The window frame, then Redraw.
  virtual void Show();
  virtual void SetRect(const TScreenRect& rect);
  virtual void ComputeGeometry();
  virtual void AddSatellites();
  virtual void AddLosLine(TPixel p, std::uint8_t itemState);
  virtual void AddName(const TSatellite& sat, TPixel p);
  virtual void AddPoint(TPixel p, std::uint8_t itemState);
  virtual void DrawBackground();
  virtual void Update();
  virtual void SelectClient();

  // Where a satellite seen at these angles (radians) lies on the chart;
  // false when there is no site or it is below the minimum elevation.
  bool ChartPosition(double azimuth, double elevation, TPixel& p) const;
  // The disc colour is also the title's colour.
  void SetDiscColor(std::uint8_t color);
  void SetTime(double t) { Time = t; }

  const TTrackInputs& Inputs;
  TDisplayList Items;
  bool FirstDraw = false;
  TScreenRect Client;
  std::int32_t CentreX = 0, CentreY = 0;
  double ScaleX = 0, ScaleY = 0;
  std::int16_t Width = 0, Height = 0;
  double Aspect = 1;
  const TSite* Site = nullptr;
  std::uint8_t DiscColor = 0;
  bool Shown = false;
  std::uint8_t FrameColor = 0, BoxColor = 0;
  std::unique_ptr<TGraphWindow> viewer;
  double Time = 0;

 private:
  void Add(std::unique_ptr<TDisplayItem> item, std::uint8_t itemState, std::uint16_t key);
  std::uint32_t layer_ = 0;
};
