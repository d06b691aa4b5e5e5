#pragma once
// The Mercator world map: longitude -180..180 across the view's client area,
// latitude -85..85 from bottom to top.
#include <cstdint>

#include "graphics/screenrect.h"
#include "orbit/vector.h"

struct TProjected {
  TPixel pixel;
  bool visible = false;
};

class TMercatorProjection {
 public:
  static constexpr double kDegPerRad = 57.29577951308232;
  static constexpr double kLatitudeLimit = 85;
  static constexpr double kClamp = 89.999999;

  explicit TMercatorProjection(const TScreenRect& rect = {});
  virtual ~TMercatorProjection() = default;

  virtual void Setup();
  // A geodetic point (latitude, longitude in radians; height ignored). When
  // not visible, the pixel is left as given.
  virtual bool Project(const TVector& geodetic, TPixel& pixel) const;
  bool ProjectCartesian(const TVector& fixed, TPixel& pixel) const;
  virtual void SetRect(const TScreenRect& rect);
  virtual TScreenRect GetRect() const { return Rect; }
  virtual double MercatorY(double latitudeDeg) const;
  // True unless 0 < x < width and 0 < y < height: the left and top edges are
  // outside.
  virtual bool IsOutside(TPixel p) const;

  TScreenRect Rect;
  double LonMin = -180, LonMax = 180;
  double YTop = 0, YBottom = 0;
  std::int16_t Height = 0, Width = 0;
  double Scale = 0;
};
