#pragma once
// A table of azimuth, elevation and range of the satellites one site sees,
// shown in place of the second site window when only one site exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphwindow.h"
#include "graphics/screenrect.h"
#include "graphics/trackinputs.h"

class TSite;

inline constexpr const char* kAerHeader = "SATELLITE     AZ   EL  RNG";

struct TAerRow {
  std::string Name;
  std::int16_t Azimuth = 0, Elevation = 0;  // whole degrees
  std::int32_t Range = 0;                   // whole km or miles
  bool Receding = false;
  TPixel Position;
  std::int16_t Width = 0, Height = 0;
  bool Changed = true;
};

// The row's line: name cut or padded to 12, azimuth, elevation and range
// right-aligned, then "S" when the satellite recedes, else "R".
std::string AerRowText(const TAerRow& row);
// Angles in radians, range in km, range rate in km/s; whole degrees and km
// (km) or miles as the row shows them, halves to even. Marks the row
// changed when a shown number changed.
void SetAerRowValues(TAerRow& row, double azimuth, double elevation, double range, double rate, bool km);

class TAerChart {
 public:
  // which: 0 when the chart belongs to the primary site, 1 the secondary.
  TAerChart(const TTrackInputs& inputs, const TSite* site, const TScreenRect& rect, bool shown, std::uint8_t which,
            std::uint8_t titleColor);
  // The chart keeps the inputs: a temporary would not outlive it.
  TAerChart(const TTrackInputs&& inputs, const TSite* site, const TScreenRect& rect, bool shown, std::uint8_t which,
            std::uint8_t titleColor) = delete;
  virtual ~TAerChart();

  virtual void FillClient();
  virtual void Redraw();
  virtual void Show();
  virtual void RefreshRows();
  virtual void SetRect(const TScreenRect& rect);
  virtual void ComputeGeometry();
  virtual void SelectClient();
  virtual void Update();

  void SetTitleColor(std::uint8_t color);

  const TTrackInputs& Inputs;
  TScreenRect Client;
  std::int32_t CentreX = 0, CentreY = 0;
  double ScaleX = 0, ScaleY = 0;
  std::int16_t Width = 0, Height = 0;
  const TSite* Site = nullptr;
  std::vector<TAerRow> Rows;
  std::uint8_t MaxRows = 0;
  std::uint8_t LineHeight = 0;
  bool Shown = false;
  std::uint8_t Which = 0;
  std::unique_ptr<TGraphWindow> viewer;

 private:
  void DrawRow(TAerRow& row);
};
