#pragma once
// The map or globe view of the track screen: the background picture, the
// sites drawn once per redraw, and the moving elements of every tracked
// satellite and of the sun kept in a display list.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/background.h"
#include "graphics/displaylist.h"
#include "graphics/globe.h"
#include "graphics/graphwindow.h"
#include "graphics/mercator.h"
#include "graphics/trackinputs.h"
#include "orbit/observer.h"

class TSatellite;
class TSite;

inline constexpr const char* kMercatorTitle = "Mercator Projection";
inline constexpr const char* kGlobeTitle = "3D Projection";
inline constexpr const char* kFixedGlobeTitle = "Fixed 3D Projection";

class TTrackView : public TBackgroundView {
 public:
  // rect is the view's window rectangle of the layout.
  TTrackView(const TTrackInputs& inputs, const TScreenRect& rect);
  // The view keeps the inputs: a temporary would not outlive it.
  TTrackView(const TTrackInputs&& inputs, const TScreenRect& rect) = delete;
  ~TTrackView() override;

  virtual void BeginDraw();
  virtual void EndDraw() {}
  virtual void ClearClient();
  // The window frame, then Redraw.
  virtual void Show();
  virtual void LoadBackground();
  // Background, sites; every moving element goes until the next update.
  virtual void Redraw();
  virtual void DrawSites();
  virtual void AddSatellites();
  virtual void AddSun();
  virtual void DrawSite(const TSite& site, TPixel p);
  virtual void AddLosLine(const TSite& site, const TSatState& state, std::uint8_t state1);
  virtual void AddAltLine(const TSatState& state, std::uint8_t itemState);
  virtual void AddGroundPoint(const TSatState& state, std::uint8_t itemState);
  // The points are closed back to the first one.
  virtual void AddFootprint(const TFootprint& points, std::uint8_t itemState, std::uint8_t color);
  virtual void AddSatName(const TSatellite& sat, const TSatState& state);
  virtual void AddSpacePoint(const TSatState& state, std::uint8_t itemState);
  virtual void Update();
  virtual void SelectClient();
  virtual void ResolveGlobe();

  void SetTime(double t) { Time = t; }
  // A new window rectangle (site windows switched): the window moves, its
  // files follow the new width, and it is shown again.
  void SetRect(const TScreenRect& rect);
  // The client colour of the current projection: the map's background
  // colour, or TRACKSPACECOLOR around the globe.
  void TakeClientColor();
  // Title of the current projection; after a switch the globe is "fixed".
  void TakeTitle(bool switched);

  // As LoadBackground sees the view.
  bool IsShown() const override { return Shown; }
  bool IsNarrow() const override { return Narrow; }
  bool IsMercator() const override;
  std::string GlobeFileName() const override { return GlobeFile; }
  void FillClientArea() override;
  void SelectClientArea() override { SelectClient(); }
  void ClearDisplayList() override { Items.Clear(); }
  TGlobeProjection& GlobeProjection() override { return Globe; }

  const TTrackInputs& Inputs;
  TDisplayList Items;
  TMercatorProjection Mercator;
  TGlobeProjection Globe;
  TScreenRect Client;
  std::int16_t HorizonRadius = 0;
  TPixel HorizonCentre;
  TVector SunGeo;
  TVector SunVector;
  TFootprint Terminator;
  double Time = 0;
  bool Shown = true;
  bool Narrow = false;
  std::unique_ptr<TGraphWindow> viewer;
  std::string GlobeFile;

 private:
  // The active projection.
  bool Project(const TVector& fixed, TPixel& p) const;
  bool ProjectGround(const TVector& geodetic, TPixel& p) const;
  // The satellite's pixel: its sub-satellite point on the map, its place in
  // space on the globe.
  bool ProjectSatellite(const TSatState& state, TPixel& p) const;
  bool IsOutside(TPixel p) const;
  THorizon Horizon() const { return {HorizonCentre, HorizonRadius}; }
  void Add(std::unique_ptr<TDisplayItem> item, std::uint8_t itemState, std::uint8_t color);
  void AddPoint(TPixel p, int size, std::uint8_t itemState, std::uint8_t color);
  void AddLine(TPixel a, TPixel b, std::uint8_t itemState, std::uint8_t color);
  void NextLayer() { ++layer_; key_ = 0; }

  std::uint32_t layer_ = 0;
  std::uint16_t key_ = 0;
};
