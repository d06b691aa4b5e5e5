/*
 * Draws the ground track picture on a Mercator map or a globe, the choice being read from the
 * parameters at each call. A redraw paints what stays put, background first and sites over it, and
 * empties the display list. Each update then turns satellite states and the sun's position into
 * display items, numbered by a layer and a key, and has the list draw and purge them. All drawing
 * goes through pixels from the active projection, so the client rectangle must reach both
 * projections before anything is projected. On the globe the horizon circle, kept beside the
 * projection, cuts lines that run behind the earth.
 */
#include "graphics/trackview.h"

#include <cstdlib>

#include "graphics/globelist.h"
#include "graphics/guarded.h"
#include "graphics/layout.h"
#include "graphics/mapfile.h"
#include "graphics/pen.h"
#include "graphics/satname.h"
#include "graphics/tracked.h"
#include "orbit/numeric.h"
#include "orbit/propagate.h"
#include "platform/bgi/graph.h"
#include "store/satellite.h"
#include "store/site.h"

namespace {

constexpr double kTenDegrees = 10 * 3.14159265358979323846 / 180;

std::uint8_t ViewClientColor(const TParams& params) {
  return params.TrackMercator ? ParamColor(params, kTrackMapBackColor) : ParamColor(params, kTrackSpaceColor);
}

}  // namespace

// Sets up in a fixed order: the window is made from the layout rectangle, its client rectangle
// then sizes both projections, and the horizon is computed from the finished globe. Globe's
// initializer reads Inputs, which works because Inputs is declared before it.
TTrackView::TTrackView(const TTrackInputs& inputs, const TScreenRect& rect)
    : Inputs(inputs),
      Globe({}, {Inputs.params.TrackViewLat, Inputs.params.TrackViewLon, Inputs.params.TrackViewDist}, true) {
  TWindowPlace place = WindowPlace(rect);
  // Measured on the layout rectangle, not on the client area; SetRect must use the same test.
  Narrow = rect.x2 - rect.x1 <= kSmallMapMaxWidth;
  CreateGuarded(viewer, "viewer in dtrakobj", Inputs.params.TrackMercator ? kMercatorTitle : kGlobeTitle, place.x,
                place.y, place.width, place.height, ViewClientColor(Inputs.params), Inputs.params);
  Client = viewer->Client->Rect;
  Mercator.SetRect(Client);
  Globe.SetRect(Client);
  Globe.SetOffset(Inputs.params.TrackOffsetX, Inputs.params.TrackOffsetY);
  THorizon h = ComputeHorizon(Globe);
  HorizonCentre = h.centre;
  HorizonRadius = static_cast<std::int16_t>(h.radius);
  ResolveGlobe();
}

TTrackView::~TTrackView() = default;

bool TTrackView::IsMercator() const { return Inputs.params.TrackMercator != 0; }

// Background drawing needs plain copying and solid lines, while the items of the display list are
// flagged for XOR.
void TTrackView::BeginDraw() {
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetLineStyle(bgi::kSolidLn, 0, bgi::kNormWidth);
}

void TTrackView::SelectClient() { viewer->SelectClient(); }

void TTrackView::FillClientArea() { viewer->FillClient(); }

void TTrackView::ClearClient() {
  viewer->FillClient();
  SelectClient();
}

void TTrackView::TakeClientColor() { viewer->SetClientColor(ViewClientColor(Inputs.params)); }

void TTrackView::TakeTitle(bool switched) {
  viewer->SetTitle(IsMercator() ? kMercatorTitle : switched ? kFixedGlobeTitle : kGlobeTitle);
}

// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
void TTrackView::ResolveGlobe() { GlobeFile = ::ResolveGlobe(Inputs.params.TrackMapName); }

// Client is read again only after the window has its new size. The projections still hold the old
// rectangle until Show leads to LoadBackground, so a view that is not shown keeps them unchanged
// here.
void TTrackView::SetRect(const TScreenRect& rect) {
  TWindowPlace place = WindowPlace(rect);
  Narrow = rect.x2 - rect.x1 <= kSmallMapMaxWidth;
  viewer->MoveTo(place.x, place.y);
  viewer->SetSize(place.width, place.height);
  Client = viewer->Client->Rect;
  Show();
}

void TTrackView::Show() {
  if (!Shown) return;
  viewer->DrawWindow();
  Redraw();
}

// The sites come after the background, which would otherwise cover their circles and names.
// Satellites and sun are missing until the next Update fills the emptied list again.
void TTrackView::Redraw() {
  if (!Shown) return;
  SelectClient();
  viewer->DrawClient();
  Items.Clear();
  LoadBackground();
  DrawSites();
}

// Both projections get the client rectangle, not just the active one, so a later change of
// projection finds either of them sized.
void TTrackView::LoadBackground() {
  Mercator.SetRect(Client);
  Globe.SetRect(Client);
  BeginDraw();
  ::LoadBackground(*this, Inputs.params.MapPath);
  if (!IsMercator()) {
    // Computed after the load because the loader gets this view with a writable Globe; a horizon
    // taken earlier could belong to another projection setting.
    THorizon h = ComputeHorizon(Globe);
    HorizonCentre = h.centre;
    HorizonRadius = static_cast<std::int16_t>(h.radius);
  }
  EndDraw();
}

// Takes earth-fixed Cartesian coordinates; ProjectGround is the counterpart for geodetic ones. The
// result is false when the point cannot be shown, and callers test it before they draw.
bool TTrackView::Project(const TVector& fixed, TPixel& p) const {
  if (IsMercator()) return Mercator.ProjectCartesian(fixed, p);
  return Globe.ProjectCartesian(fixed, p);
}

bool TTrackView::ProjectGround(const TVector& geodetic, TPixel& p) const {
  if (IsMercator()) return Mercator.Project(geodetic, p);
  return Globe.ProjectGeodetic(geodetic, p);
}

bool TTrackView::ProjectSatellite(const TSatState& state, TPixel& p) const { return Project(state.FixedPos, p); }

bool TTrackView::IsOutside(TPixel p) const {
  return IsMercator() ? Mercator.IsOutside(p) : Globe.IsOutside(p);
}

void TTrackView::DrawSites() {
  for (int i = 0; i < TrackedSiteCount(Inputs); ++i) {
    const TSite& site = *TrackedSite(Inputs, i);
    TPixel p;
    if (Project(site.FixedPos, p)) DrawSite(site, p);
  }
}

// The first match decides the colour, so a site that is both primary and secondary gets the
// primary colour.
void TTrackView::DrawSite(const TSite& site, TPixel p) {
  std::uint8_t color = IsPrimarySite(Inputs.params, site)     ? ParamColor(Inputs.params, kTrackPrimarySiteColor)
                       : IsSecondarySite(Inputs.params, site) ? ParamColor(Inputs.params, kTrackSecondarySiteColor)
                                                              : ParamColor(Inputs.params, kTrackSiteNameColor);
  Pen().Circle(p, 2, color, false);
  if (Inputs.params.TrackSiteNamesOk) Pen().Text(true, p, site.Name.View(), color, bgi::kDefaultFont, 0);
}

// Every item passes through here and takes the next key of the current layer, so the order of the
// calls within a layer decides the numbering. The list owns the item after Insert.
void TTrackView::Add(std::unique_ptr<TDisplayItem> item, std::uint8_t itemState, std::uint8_t color) {
  item->Layer = layer_;
  item->Key = key_++;
  item->State = itemState;
  item->Color = color;
  item->Xor = true;
  Items.Insert(std::move(item));
}

void TTrackView::AddPoint(TPixel p, int size, std::uint8_t itemState, std::uint8_t color) {
  auto item = std::make_unique<TPointItem>();
  item->Position = p;
  item->Size = static_cast<std::int16_t>(size);
  Add(std::move(item), itemState, color);
}

void TTrackView::AddLine(TPixel a, TPixel b, std::uint8_t itemState, std::uint8_t color) {
  auto item = std::make_unique<TLineItem>();
  item->Position = a;
  item->Position2 = b;
  Add(std::move(item), itemState, color);
}

void TTrackView::AddSpacePoint(const TSatState& state, std::uint8_t itemState) {
  TPixel p;
  if (ProjectSatellite(state, p)) AddPoint(p, 2, itemState, ParamColor(Inputs.params, kTrackSpacePointColor));
}

void TTrackView::AddGroundPoint(const TSatState& state, std::uint8_t itemState) {
  TVector geo = SatelliteGeodetic(state.FixedPos);
  // Height zero moves the point from the satellite straight down to the ground.
  geo.z = 0;
  TPixel p;
  if (ProjectGround(geo, p)) AddPoint(p, 2, itemState, ParamColor(Inputs.params, kTrackGroundPointColor));
}

// Joins the satellite to the ground below it. The map has no such line, as both ends would fall on
// the same pixel. A hidden satellite gets no line, but a hidden ground point only shortens it to
// the horizon.
void TTrackView::AddAltLine(const TSatState& state, std::uint8_t itemState) {
  if (IsMercator()) return;
  TVector geo = SatelliteGeodetic(state.FixedPos);
  TPixel sat, ground;
  bool satVisible = Globe.ProjectGeodetic(geo, sat);
  geo.z = 0;
  bool groundVisible = Globe.ProjectCartesian(GeodeticToFixed(geo), ground);
  if (satVisible && !groundVisible) {
    CutAtHorizon(sat, ground, Horizon());
    groundVisible = true;
  }
  if (satVisible && groundVisible) AddLine(sat, ground, itemState, ParamColor(Inputs.params, kTrackAltLineColor));
}

// On the globe a line with one hidden end is cut at the horizon, and one with both ends hidden is
// left out. On a map 600 pixels wide, ends at x 20 and 590 are 570 apart, more than 300, so that
// line is dropped.
void TTrackView::AddLosLine(const TSite& site, const TSatState& state, std::uint8_t itemState) {
  TPixel from, to;
  bool siteVisible = Project(site.FixedPos, from);
  bool satVisible = ProjectSatellite(state, to);
  if (IsMercator()) {
    // A line longer than half the map would cross its edge.
    if (std::abs(from.x - to.x) > Mercator.Width / 2 || std::abs(from.y - to.y) > Mercator.Height / 2) return;
  } else if (siteVisible != satVisible) {
    CutAtHorizon(from, to, Horizon());
    siteVisible = satVisible = true;
  }
  if (siteVisible && satVisible) AddLine(from, to, itemState, ParamColor(Inputs.params, kTrackLosLineColor));
}

// Adds one item for each point and one to close the outline, whether or not the point shows: a gap
// becomes a move instead of a line. The item count therefore stays the same, and a given point has
// the same key within its layer at every update.
void TTrackView::AddFootprint(const TFootprint& points, std::uint8_t itemState, std::uint8_t color) {
  const bool mercator = IsMercator();
  // A tenth of the map is the longest step accepted as a line. With a width of 600, a step from x
  // 590 to x 10 is 580 pixels, far over the limit of 60, and becomes a move.
  const double maxDx = 0.1 * Mercator.Width, maxDy = 0.1 * Mercator.Height;
  auto drawable = [&](bool visible, TPixel p, TPixel prev) {
    if (!visible) return false;
    // On the map an outline breaks where it wraps around the edge.
    return !mercator || (std::abs(p.x - prev.x) <= maxDx && std::abs(p.y - prev.y) <= maxDy);
  };
  auto addStep = [&](TPixel p, bool line) {
    std::unique_ptr<TDisplayItem> item;
    if (line)
      item = std::make_unique<TLineToItem>();
    else
      item = std::make_unique<TMoveToItem>();
    item->Position = p;
    Add(std::move(item), itemState, color);
  };
  TPixel first, prev;
  bool firstVisible = Project(points[0], first);
  addStep(first, false);
  prev = first;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // A point the map cannot show keeps the previous pixel.
    TPixel p = prev;
    bool visible = Project(points[i], p);
    addStep(p, drawable(visible, p, prev));
    prev = p;
  }
  // Closing the outline obeys the same test, so a wrap between the last and the first point leaves
  // a gap too.
  addStep(first, drawable(firstVisible, first, prev));
}

void TTrackView::AddSatName(const TSatellite& sat, const TSatState& state) {
  const TSatLabel* label = FindNameImage(sat.elements.Name.View());
  if (!label) return;
  TPixel p;
  if (!ProjectSatellite(state, p) || IsOutside(p)) return;
  const int width = Client.x2 - Client.x1, height = Client.y2 - Client.y1;
  // Near the right or bottom edge the label flips to the other side of the point. In a client 300
  // wide, a label of 40 at x 280 would end at 320, so it starts at 240.
  if (p.x + label->Width > width) p.x -= label->Width;
  if (p.y + label->Height > height) p.y -= label->Height;
  auto item = std::make_unique<TImageItem>();
  item->Position = p;
  item->Label = label;
  Add(std::move(item), 1, ParamColor(Inputs.params, kTrackSatNameColor));
}

// Adds the elements of each satellite in two passes: first those drawn always, then, site by site,
// those that depend on a site seeing the satellite. Each element takes a layer of its own, and the
// layer advances even if the element was not visible and added nothing.
void TTrackView::AddSatellites() {
  const std::uint8_t footprint = Inputs.params.TrackFootprint, space = Inputs.params.TrackSpaceTrack,
                     alt = Inputs.params.TrackAltLine, ground = Inputs.params.TrackGroundTrack,
                     los = Inputs.params.TrackLosLine;
  const std::uint8_t footprintColor = ParamColor(Inputs.params, kTrackFootprintColor);
  // Layers 0 and 1 belong to the sun, see AddSun.
  layer_ = 2;
  key_ = 0;
  for (int i = 0; i < TrackedSatCount(Inputs); ++i) {
    const TSatellite& sat = *TrackedSat(Inputs, i);
    TSatState state;
    if (!sat.GetState(state)) continue;
    TFootprint points;
    // The outline is computed only for the two modes that use it; in other modes points is not
    // filled and must not be read.
    if (DrawnAlways(footprint) || DrawnWhenVisible(footprint)) sat.Footprint(points);
    if (DrawnAlways(footprint)) {
      AddFootprint(points, ItemState(footprint), footprintColor);
      NextLayer();
    }
    if (DrawnAlways(space)) {
      AddSpacePoint(state, ItemState(space));
      NextLayer();
    }
    if (DrawnAlways(alt)) {
      AddAltLine(state, ItemState(alt));
      NextLayer();
    }
    if (DrawnAlways(ground)) {
      AddGroundPoint(state, ItemState(ground));
      NextLayer();
    }
    if (Inputs.params.TrackSatNamesOk) {
      AddSatName(sat, state);
      NextLayer();
    }
    // Set once a primary or secondary site sees the satellite, so its elements are not added twice
    // when both do.
    bool visibleDone = false;
    for (int s = 0; s < TrackedSiteCount(Inputs); ++s) {
      const TSite& site = *TrackedSite(Inputs, s);
      TLookAngles look = LookAngles(site.LookAt(state.FixedPos));
      if (!site.IsVisible(look.elevation)) continue;
      // Every site that sees the satellite gets its own line of sight, whereas the elements below
      // need a primary or secondary site.
      if (los != kModeOff) {
        AddLosLine(site, state, ItemState(los));
        NextLayer();
      }
      if (visibleDone || !(IsPrimarySite(Inputs.params, site) || IsSecondarySite(Inputs.params, site))) continue;
      visibleDone = true;
      if (DrawnWhenVisible(space)) {
        AddSpacePoint(state, ItemState(space));
        NextLayer();
      }
      if (DrawnWhenVisible(alt)) {
        AddAltLine(state, ItemState(alt));
        NextLayer();
      }
      if (DrawnWhenVisible(ground)) {
        AddGroundPoint(state, ItemState(ground));
        NextLayer();
      }
      if (DrawnWhenVisible(footprint)) {
        AddFootprint(points, ItemState(footprint), footprintColor);
        NextLayer();
      }
    }
  }
}

// Adds the point below the sun in layer 0 and the day and night boundary in layer 1. It works from
// Time, so SetTime must come before Update.
void TTrackView::AddSun() {
  if (!Inputs.params.TrackSunOk) return;
  SunVector = InertialToFixed(SunPosition(Time), Time);
  SunGeo = SubPoint(SunVector);
  SunGeo.z = 0;
  const std::uint8_t color = ParamColor(Inputs.params, kTrackSunColor);
  layer_ = 0;
  key_ = 0;
  TPixel p;
  if (ProjectGround(SunGeo, p)) AddPoint(p, IsMercator() ? 0 : 3, 1, color);
  layer_ = 1;
  key_ = 0;
  // The angle at the earth's centre from the sun's direction to the circle where its rays touch
  // the surface. With the sun some 23,000 earth radii away it is just short of 90 degrees.
  double theta = ArcCos(kMeanRadius / VecLen(SunVector));
  for (int i = 0; i < kFootprintPoints; ++i) Terminator[i] = FootprintPoint(SunVector, i * kTenDegrees, theta);
  AddFootprint(Terminator, 1, color);
}

// Satellites are taken with the state they hold at the moment; Time affects the sun alone, so both
// must be brought to the same instant beforehand. The items have to be added before DrawAll, and
// Purge comes last.
void TTrackView::Update() {
  if (!Shown) return;
  SelectClient();
  AddSatellites();
  AddSun();
  Items.DrawAll(Pen());
  Items.Purge();
}
