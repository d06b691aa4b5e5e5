#pragma once
// The globe pictures: the Earth seen from a fixed point, with a mild
// perspective. The view point and screen offset come from the globe file, so
// that overlays line up with its picture.
#include <cstdint>

#include "graphics/mercator.h"
#include "graphics/screenrect.h"
#include "orbit/vector.h"

struct TViewPoint {
  double latitude = 0;   // radians
  double longitude = 0;  // radians
  double distance = 0;   // km; sets the globe's scale
};

class TGlobeProjection {
 public:
  static constexpr double kEarthRadius = 6367.4973;

  explicit TGlobeProjection(const TScreenRect& rect = {}, const TViewPoint& view = {0, 0, 100000},
                            bool horizonTest = true);
  virtual ~TGlobeProjection() = default;

  virtual bool ProjectGeodetic(const TVector& geodetic, TPixel& pixel) const;
  virtual bool ProjectCartesian(const TVector& fixed, TPixel& pixel) const;
  virtual void ApplyScale(TPixel& p) const;
  virtual bool IsOutside(TPixel p) const;
  virtual void ApplyCentre(TPixel& p) const;
  virtual void ClampToRect(TPixel& p) const;
  virtual void SetViewPoint(const TViewPoint& view);
  virtual TViewPoint GetViewPoint() const { return ViewPoint; }
  virtual void RecomputeScale();
  virtual double GetScale() const { return Scale; }
  virtual TPixel GetCentre() const;
  virtual void SetHorizonTest(bool on) { HorizonTest = on; }
  virtual void SetOffset(std::int32_t x, std::int32_t y) { Offset = {x, y}; }
  virtual TPixel GetOffset() const { return Offset; }
  virtual void SetRect(const TScreenRect& rect);
  virtual TScreenRect GetRect() const { return Rect; }

  // Screen axes of an Earth-fixed point before the perspective: across, depth
  // (negative towards the view point) and up.
  TVector Rotate(const TVector& fixed) const;
  // The Earth-fixed direction of screen axes (across, depth, up).
  TVector Unrotate(const TVector& screen) const;

  double M[9] = {};  // r11 .. r33
  bool Perspective = true;
  bool HorizonTest = true;
  TScreenRect Rect;
  TViewPoint ViewPoint;
  TVector Camera;
  double Scale = 1;
  TPixel Offset;
  double RefWidth = 0;

 private:
  void BuildRotation();
};

// The globe's outline on screen, in client coordinates.
struct THorizon {
  TPixel centre;
  int radius = 0;
};
// Measured with the projection's distance, offset and rect; the view point is
// put back afterwards.
THorizon ComputeHorizon(TGlobeProjection& globe);

// For a line with one end on the globe's disc hidden and the other shown:
// moves the end inside the disc onto its edge. Ends both inside or both
// outside are left alone.
void CutAtHorizon(TPixel& a, TPixel& b, const THorizon& horizon);
