/*
 * Keeps a text table of azimuth, elevation and range for the tracked satellites one site sees, and
 * repaints just the lines that need it. Update has RefreshRows take the state each satellite
 * already holds and add, renew or drop its row, then draws the rows marked Changed. Nothing here
 * propagates an orbit, so the states must be computed before Update is called. Redraw clears the
 * window, paints the header and marks the rows, leaving the rows themselves to the next Update. A
 * hidden chart neither draws nor refreshes its rows.
 */
#include "graphics/aerchart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text/text.h"
#include "graphics/guarded.h"
#include "graphics/layout.h"
#include "graphics/tracked.h"
#include "platform/bgi/graph.h"
#include "store/satellite.h"
#include "store/site.h"

namespace {

constexpr double kDeg = 180 / 3.14159265358979323846;
constexpr double kMilesPerKm = 0.62137;
constexpr int kRowFontSize = 4;

long Round(double x) { return std::lrint(x); }

// The width is a minimum, not a limit: a range of 123456 in a width of 5 takes six places and
// pushes the S or R one column to the right.
std::string Right(long n, int width) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%*ld", width, n);
  return buf;
}

}  // namespace

std::string AerRowText(const TAerRow& row) {
  std::string name = row.Name.substr(0, std::min<std::size_t>(row.Name.size(), 12));
  name.resize(12, ' ');
  return name + " " + Right(row.Azimuth, 3) + " " + Right(row.Elevation, 3) + " " + Right(row.Range, 5) +
         (row.Receding ? " S" : " R");
}

TAerChart::TAerChart(const TTrackInputs& inputs, const TSite* site, const TScreenRect& rect, bool shown,
                     std::uint8_t which, std::uint8_t titleColor)
    : Inputs(inputs), Site(site), Shown(shown), Which(which) {
  TWindowPlace place = WindowPlace(rect);
  std::string title = (site ? site->Name.Str() : std::string("Inactive")) + " AER CHART";
  CreateGuarded(viewer, "viewer in DAzElobj", title, place.x, place.y, place.width, place.height,
                ParamColor(Inputs.params, kHelpBoxColor), ParamColor(Inputs.params, kFrameColor), titleColor);
  Client = viewer->Client->Rect;
  // TextHeight measures in the current font, so the row font has to be set first; the added pixel
  // keeps the lines apart.
  bgi::SetTextStyle(bgi::kSmallFont, bgi::kHorizDir, kRowFontSize);
  LineHeight = static_cast<std::uint8_t>(bgi::TextHeight("A") + 1);
  Rows.reserve(30);
  // Needs both Client and LineHeight, hence last.
  ComputeGeometry();
}

TAerChart::~TAerChart() = default;

void TAerChart::SetTitleColor(std::uint8_t color) {
  viewer->TitleTextColor = color;
  viewer->SetTitle(viewer->Title);
}

// Moves and sizes the window and takes its new client area; the sizes derived from that are
// brought up to date when Redraw calls ComputeGeometry.
void TAerChart::SetRect(const TScreenRect& rect) {
  TWindowPlace place = WindowPlace(rect);
  viewer->MoveTo(place.x, place.y);
  viewer->SetSize(place.width, place.height);
  Client = viewer->Client->Rect;
}

void TAerChart::ComputeGeometry() {
  Width = static_cast<std::int16_t>(Client.x2 - Client.x1);
  Height = static_cast<std::int16_t>(Client.y2 - Client.y1);
  CentreX = Width / 2;
  CentreY = Height / 2;
  ScaleX = Width / 195.0;
  ScaleY = Height / 195.0;
  // One line goes to the header: a height of 200 with lines of 11 gives 18 lines and so 17 rows. A
  // window lower than one line would give -1, which the clamp turns into 0.
  int rows = LineHeight ? Height / LineHeight - 1 : 0;
  MaxRows = static_cast<std::uint8_t>(std::clamp(rows, 0, 255));
}

void TAerChart::SelectClient() { viewer->SelectClient(); }
void TAerChart::FillClient() { viewer->FillClient(); }

void TAerChart::Show() {
  if (!Shown) return;
  viewer->DrawWindow();
  Redraw();
}

void TAerChart::Redraw() {
  if (!Shown) return;
  SelectClient();
  viewer->FillClient();
  viewer->DrawClient();
  ComputeGeometry();
  // The fill above wiped the rows from the screen, so they must be drawn again even if their
  // numbers stand still.
  for (TAerRow& row : Rows) row.Changed = true;
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetFillStyle(bgi::kSolidFill, ParamColor(Inputs.params, kHelpHighlightColor));
  bgi::Bar(0, 0, Width, LineHeight);
  bgi::SetColor(ParamColor(Inputs.params, kHelpTextColor));
  bgi::SetTextStyle(bgi::kSmallFont, bgi::kHorizDir, kRowFontSize);
  bgi::OutTextXY(0, 0, kAerHeader);
}

void SetAerRowValues(TAerRow& row, double azimuth, double elevation, double range, double rate, bool km) {
  auto az = static_cast<std::int16_t>(Round(azimuth * kDeg));
  auto el = static_cast<std::int16_t>(Round(elevation * kDeg));
  auto rng = static_cast<std::int32_t>(Round(km ? range : range * kMilesPerKm));
  // Compared after rounding, so a drift from 45.2 to 45.4 degrees, both shown as 45, causes no
  // repaint.
  if (az != row.Azimuth || el != row.Elevation || rng != row.Range) row.Changed = true;
  row.Azimuth = az;
  row.Elevation = el;
  row.Range = rng;
  row.Receding = rate >= 0;
}

void TAerChart::RefreshRows() {
  if (!Site) return;
  for (int i = 0; i < TrackedSatCount(Inputs); ++i) {
    const TSatellite& sat = *TrackedSat(Inputs, i);
    TSatState state;
    // A satellite without a state is passed over, and a row it already has stays as it was.
    if (!sat.GetState(state)) continue;
    TLookAngles look = LookAngles(Site->LookAt(state.FixedPos));
    // The velocity is filled in before the state goes to RangeRate.
    state.Vel = sat.Propagator().PositionRate(state);
    double rate = Site->RangeRate(state);
    std::string key = NameKey(sat.elements.Name.View());
    auto found = std::find_if(Rows.begin(), Rows.end(), [&](const TAerRow& r) { return NameKey(r.Name) == key; });
    if (Site->IsVisible(look.elevation)) {
      if (found != Rows.end()) {
        SetAerRowValues(*found, look.azimuth, look.elevation, look.range, rate, Inputs.params.DistKm != 0);
      } else if (Rows.size() < MaxRows) {
        TAerRow row;
        row.Name = sat.elements.Name.Str();
        row.Position = {1, static_cast<std::int32_t>(LineHeight * (Rows.size() + 1))};
        row.Width = Width;
        row.Height = LineHeight;
        SetAerRowValues(row, look.azimuth, look.elevation, look.range, rate, Inputs.params.DistKm != 0);
        row.Changed = true;
        Rows.push_back(std::move(row));
      }
    } else if (found != Rows.end()) {
      // The rows below the gap move up one line; those above it keep their place and need no
      // repaint.
      found = Rows.erase(found);
      for (std::size_t r = 0; r < Rows.size(); ++r) {
        TPixel place{1, static_cast<std::int32_t>(LineHeight * (r + 1))};
        if (!(Rows[r].Position == place)) {
          Rows[r].Position = place;
          Rows[r].Changed = true;
        }
      }
      if (Shown) {
        SelectClient();
        bgi::SetFillStyle(bgi::kSolidFill, ParamColor(Inputs.params, kHelpBoxColor));
        // The line just past the last remaining row is the one given up. With five rows of 11 cut
        // to four, top is 55, where the fifth row stood, and no row is left to paint over it.
        int top = LineHeight * static_cast<int>(Rows.size() + 1);
        bgi::Bar(0, top, Width, top + LineHeight - 1);
      }
    }
  }
}

void TAerChart::DrawRow(TAerRow& row) {
  bgi::SetFillStyle(bgi::kSolidFill, ParamColor(Inputs.params, kHelpBoxColor));
  // The text starts one pixel in, so the bar starts one pixel to its left. It must come first,
  // because OutTextXY paints just the letters and would leave the old digits showing through.
  bgi::Bar(row.Position.x - 1, row.Position.y, row.Position.x - 1 + row.Width, row.Position.y + row.Height - 1);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetColor(ParamColor(Inputs.params, kHelpTextColor));
  bgi::SetTextStyle(bgi::kSmallFont, bgi::kHorizDir, kRowFontSize);
  bgi::OutTextXY(row.Position.x, row.Position.y, AerRowText(row));
  row.Changed = false;
}

void TAerChart::Update() {
  if (!Shown) return;
  // Rows are placed relative to the client area, and RefreshRows may itself erase a line, so the
  // viewport is selected before either step.
  SelectClient();
  RefreshRows();
  for (TAerRow& row : Rows)
    if (row.Changed) DrawRow(row);
}
