/*
 * Shows the sky above one ground site as a round chart, with the zenith in the centre and the
 * horizon as the outer ring. Redraw paints the fixed background and empties the display list;
 * Update then adds items for the tracked satellites, has the list draw them with XOR and purges
 * it. The geometry derived from the client area is shared by both, so it must be current before
 * either draws. Without a site the window stays but shows no satellites.
 */
#include "graphics/siteview.h"

#include <cmath>

#include "graphics/guarded.h"
#include "graphics/layout.h"
#include "graphics/pen.h"
#include "graphics/satname.h"
#include "graphics/tracked.h"
#include "orbit/numeric.h"
#include "platform/bgi/graph.h"
#include "store/satellite.h"
#include "store/site.h"

namespace {

constexpr double kDeg = 180 / 3.14159265358979323846;

// Halves go to the even neighbour under the default rounding mode: 2.5 becomes 2.
int Round(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

double SiteViewAspect(int maxY) {
  if (maxY < 480) return 1.08;
  if (maxY < 600) return 1.0;
  // Larger screens have squarer pixels still.
  return 0.95;
}

TSiteView::TSiteView(const TTrackInputs& inputs, const TSite* site, const TScreenRect& rect, bool shown,
                     std::uint8_t discColor)
    : Inputs(inputs),
      Aspect(SiteViewAspect(bgi::GetMaxY())),
      Site(site),
      DiscColor(discColor),
      Shown(shown),
      FrameColor(ParamColor(Inputs.params, kFrameColor)),
      BoxColor(ParamColor(Inputs.params, kTrackSiteBoxColor)) {
  TWindowPlace place = WindowPlace(rect);
  CreateGuarded(viewer, "viewer in dgview", site ? site->Name.Str() : std::string("Inactive"), place.x, place.y,
                place.width, place.height, BoxColor, FrameColor, discColor);
  // ComputeGeometry works from this copy of the client rectangle, so it has to be taken first.
  Client = viewer->Client->Rect;
  ComputeGeometry();
}

TSiteView::~TSiteView() = default;

// The disc itself takes the new colour at the next Redraw.
void TSiteView::SetDiscColor(std::uint8_t color) {
  DiscColor = color;
  viewer->TitleTextColor = color;
  viewer->SetTitle(viewer->Title);
}

// The centre and scales are left as they were; Redraw recomputes them and has to follow before
// anything is plotted.
void TSiteView::SetRect(const TScreenRect& rect) {
  TWindowPlace place = WindowPlace(rect);
  viewer->MoveTo(place.x, place.y);
  viewer->SetSize(place.width, place.height);
  Client = viewer->Client->Rect;
}

void TSiteView::SelectClient() { viewer->SelectClient(); }

void TSiteView::FillClient() { viewer->FillClient(); }

void TSiteView::ComputeGeometry() {
  Width = static_cast<std::int16_t>(Client.x2 - Client.x1);
  Height = static_cast<std::int16_t>(Client.y2 - Client.y1);
  CentreX = Width / 2;
  CentreY = Height / 2;
  // The width stands for 195 degrees, a little more than the 180 from horizon to horizon. A width
  // of 390 gives 2 pixels per degree, so the horizon ring has a radius of 180 and keeps a margin.
  ScaleX = Width / 195.0;
  ScaleY = Height / 195.0 * Aspect;
}

// Angles are in radians, and the distance from the centre grows with the angle from the zenith.
// Elevation 30 degrees due east gives z = 60 and lands 60 * ScaleX right of the centre; north is
// up. On false, p is left unchanged.
bool TSiteView::ChartPosition(double azimuth, double elevation, TPixel& p) const {
  if (!Site || elevation < Site->MinElevation) return false;
  double z = 90 - elevation * kDeg;
  p.x = CentreX + Round(std::sin(azimuth) * z * ScaleX);
  p.y = CentreY - Round(std::cos(azimuth) * z * ScaleY);
  return true;
}

void TSiteView::Show() {
  if (!Shown) return;
  viewer->DrawWindow();
  Redraw();
}

void TSiteView::Redraw() {
  if (!Shown) return;
  SelectClient();
  viewer->FillClient();
  viewer->DrawClient();
  // The client area has just been filled, so items listed from earlier updates no longer match
  // what is on the screen.
  Items.Clear();
  ComputeGeometry();
  DrawBackground();
  FirstDraw = true;
}

void TSiteView::DrawBackground() {
  TPen& pen = Pen();
  TPixel centre{CentreX, CentreY};
  // The filled disc comes first because it would cover the rings and lines. A minimum elevation of
  // 10 degrees gives it a radius of 80 * ScaleX.
  if (Site) pen.Circle(centre, Round((90 - Site->MinElevation * kDeg) * ScaleX), DiscColor, true);
  const std::uint8_t ring = ParamColor(Inputs.params, kTrackSiteBoxRingColor);
  for (int elevation : {0, 30, 60}) pen.Circle(centre, Round(ScaleX * (90 - elevation)), ring, false);
  const std::uint8_t line = ParamColor(Inputs.params, kTrackSiteBoxLineColor);
  pen.Line(false, {0, Height / 2}, {Width, Height / 2}, line);
  pen.Line(false, {Width / 2, 0}, {Width / 2, Height}, line);
}

// Gives each item the current layer and XOR drawing, so drawing it a second time brings the
// background back.
void TSiteView::Add(std::unique_ptr<TDisplayItem> item, std::uint8_t itemState, std::uint16_t key) {
  item->Layer = layer_;
  item->Key = key;
  item->State = itemState;
  item->Xor = true;
  Items.Insert(std::move(item));
}

void TSiteView::AddPoint(TPixel p, std::uint8_t itemState) {
  auto item = std::make_unique<TPointItem>();
  item->Position = p;
  item->Size = 3;
  item->Color = ParamColor(Inputs.params, kTrackSpacePointColor);
  Add(std::move(item), itemState, 1);
}

void TSiteView::AddLosLine(TPixel p, std::uint8_t itemState) {
  auto item = std::make_unique<TLineItem>();
  item->Position = p;
  item->Position2 = {CentreX, CentreY};
  item->Color = ParamColor(Inputs.params, kTrackLosLineColor);
  Add(std::move(item), itemState, 0);
}

void TSiteView::AddName(const TSatellite& sat, TPixel p) {
  const TSatLabel* label = FindNameImage(sat.elements.Name.View());
  if (!label) return;
  // A name that would cross the right or bottom edge is moved to the other side of its point: at x
  // = 190 in a width of 200, a label 30 wide starts at 160.
  if (p.x + label->Width > Width) p.x -= label->Width;
  if (p.y + label->Height > Height) p.y -= label->Height;
  auto item = std::make_unique<TImageItem>();
  item->Position = p;
  item->Label = label;
  item->Color = ParamColor(Inputs.params, kTrackSatNameColor);
  Add(std::move(item), 1, 0);
}

void TSiteView::AddSatellites() {
  if (!Site) return;
  const std::uint8_t space = Inputs.params.TrackSpaceTrack, los = Inputs.params.TrackLosLine;
  layer_ = 1;
  // The layer advances even when the position is not drawable, so a satellite below the chart's
  // limit does not shift the layers of those after it.
  auto addPointAndName = [&](const TSatellite& sat, bool drawable, TPixel p) {
    if (drawable) AddPoint(p, ItemState(space));
    ++layer_;
    if (Inputs.params.TrackSatNamesOk) {
      if (drawable) AddName(sat, p);
      ++layer_;
    }
  };
  for (int i = 0; i < TrackedSatCount(Inputs); ++i) {
    const TSatellite& sat = *TrackedSat(Inputs, i);
    TSatState state;
    // A satellite without a state is skipped and uses no layer.
    if (!sat.GetState(state)) continue;
    TLookAngles look = LookAngles(Site->LookAt(state.FixedPos));
    TPixel p;
    bool drawable = ChartPosition(look.azimuth, look.elevation, p);
    // Points drawn regardless of visibility are added before the visibility test; those shown only
    // while visible wait until after it and so get a layer above the line of sight.
    if (DrawnAlways(space)) addPointAndName(sat, drawable, p);
    if (!Site->IsVisible(look.elevation)) continue;
    if (los != kModeOff) {
      if (drawable) AddLosLine(p, ItemState(los));
      ++layer_;
    }
    if (DrawnWhenVisible(space)) addPointAndName(sat, drawable, p);
  }
}

void TSiteView::Update() {
  if (!Shown) return;
  // Item positions are relative to the client area, so its viewport must be selected before the
  // list draws.
  SelectClient();
  AddSatellites();
  Items.DrawAll(Pen());
  Items.Purge();
  FirstDraw = false;
}
