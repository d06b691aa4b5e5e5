/*
 * Projects points on the Earth onto the pixels of a globe picture and trims lines at its outline.
 * A geodetic point becomes Earth-fixed, is rotated into across, depth and up, divided for
 * perspective, cut to whole units, scaled, and shifted by centre and offset. Rotation, camera and
 * scale are derived from the view point and rect, so change those through SetViewPoint and
 * SetRect, not the public fields. CutAtHorizon works on the outline that ComputeHorizon measures.
 */
#include "graphics/globe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "orbit/observer.h"

namespace {

// A pixel far off the screen stays far off it: sums and products of any
// offset a globe or parameter file holds, and of any scale, neither overflow
// nor wrap around onto the screen. A million pixels is off every screen.
constexpr std::int64_t kFarPixel = 1 << 20;

std::int32_t FarClamp(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, -kFarPixel, kFarPixel)); }

// Truncates towards zero, so -3.7 gives -3. NaN leaves early because clamping would keep it and
// its conversion to an integer is undefined.
std::int32_t FarClamp(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(std::trunc(v), double(-kFarPixel), double(kFarPixel)));
}

}  // namespace

TGlobeProjection::TGlobeProjection(const TScreenRect& rect, const TViewPoint& view, bool horizonTest)
    : HorizonTest(horizonTest) {
  // SetViewPoint computes the scale from the rect and its width, so both are set first.
  Rect = rect;
  RefWidth = rect.x2 - rect.x1;
  SetViewPoint(view);
}

void TGlobeProjection::BuildRotation() {
  double a = -ViewPoint.latitude, b = -ViewPoint.longitude - std::numbers::pi / 2;
  M[0] = std::cos(b);
  M[1] = -std::sin(b);
  M[2] = 0;
  M[3] = std::cos(a) * std::sin(b);
  M[4] = std::cos(a) * std::cos(b);
  M[5] = std::sin(a);
  M[6] = -std::sin(a) * std::sin(b);
  M[7] = -std::sin(a) * std::cos(b);
  M[8] = std::cos(a);
}

void TGlobeProjection::SetViewPoint(const TViewPoint& view) {
  ViewPoint = view;
  Camera = GeodeticToFixed({view.latitude, view.longitude, view.distance});
  RecomputeScale();
  BuildRotation();
}

void TGlobeProjection::RecomputeScale() {
  double f = ViewPoint.distance > 0 ? kEarthRadius / ViewPoint.distance : 1;
  double width = std::abs(static_cast<double>(Rect.x2 - Rect.x1));
  // A zero-width rect keeps the ratio at one instead of dividing by zero.
  double ratio = RefWidth != 0 ? width / RefWidth : 1;
  Scale = std::abs(f * ratio);
}

void TGlobeProjection::SetRect(const TScreenRect& rect) {
  Rect = rect;
  RefWidth = rect.x2 - rect.x1;
  RecomputeScale();
}

// M[2] is 0, so across has no z term. Seen from latitude 0, longitude 0, (x, y, z) becomes (y, -x,
// z).
TVector TGlobeProjection::Rotate(const TVector& v) const {
  return {M[0] * v.x + M[1] * v.y, M[3] * v.x + M[4] * v.y + M[5] * v.z, M[6] * v.x + M[7] * v.y + M[8] * v.z};
}

TVector TGlobeProjection::Unrotate(const TVector& s) const {
  return {M[0] * s.x + M[3] * s.y + M[6] * s.z, M[1] * s.x + M[4] * s.y + M[7] * s.z,
          M[2] * s.x + M[5] * s.y + M[8] * s.z};
}

// The pixel is written even when the horizon test returns false. From view {0, 0, 100000}, (0,
// 6000, 0) has depth 0: 6000 / 2 = 3000, times scale 0.0637, lands 191 pixels right of the centre.
bool TGlobeProjection::ProjectCartesian(const TVector& fixed, TPixel& pixel) const {
  TVector s = Rotate(fixed);
  double sx = s.x, d = s.y, sy = s.z;
  double k = ViewPoint.distance > 0 ? d / ViewPoint.distance : 1;
  sx /= 2 - k;
  sy /= 2 - k;
  pixel.x = FarClamp(sx);
  pixel.y = -FarClamp(sy);
  ApplyScale(pixel);
  ApplyCentre(pixel);
  return HorizonTest ? LineOfSight(Camera, fixed) : true;
}

bool TGlobeProjection::ProjectGeodetic(const TVector& geodetic, TPixel& pixel) const {
  return ProjectCartesian(GeodeticToFixed(geodetic), pixel);
}

void TGlobeProjection::ApplyScale(TPixel& p) const {
  p.x = FarClamp(p.x * Scale);
  p.y = FarClamp(p.y * Scale);
}

TPixel TGlobeProjection::GetCentre() const { return {(Rect.x2 - Rect.x1) / 2, (Rect.y2 - Rect.y1) / 2}; }

void TGlobeProjection::ApplyCentre(TPixel& p) const {
  TPixel c = GetCentre();
  p.x = FarClamp(std::int64_t{p.x} + c.x + Offset.x);
  p.y = FarClamp(std::int64_t{p.y} + c.y + Offset.y);
}

bool TGlobeProjection::IsOutside(TPixel p) const {
  return !(p.x > 0 && p.x < Rect.x2 - Rect.x1 && p.y > 0 && p.y < Rect.y2 - Rect.y1);
}

// A clamped point can lie on the border, which IsOutside still counts as outside. The rect must
// not be reversed: std::clamp needs ordered bounds.
void TGlobeProjection::ClampToRect(TPixel& p) const {
  p.x = std::clamp(p.x, 0, Rect.x2 - Rect.x1);
  p.y = std::clamp(p.y, 0, Rect.y2 - Rect.y1);
}

THorizon ComputeHorizon(TGlobeProjection& globe) {
  TViewPoint saved = globe.GetViewPoint();
  globe.SetViewPoint({0, 0, saved.distance});
  TPixel edge, centre;
  // This point lies 90 degrees east of the temporary view point; its pixel is used whether or not
  // it counts as visible.
  globe.ProjectGeodetic({0, std::numbers::pi / 2, 0}, edge);
  globe.ProjectGeodetic({0, 0, 0}, centre);
  // The centre column is taken in 16 bits, as the picture's tools had it.
  auto cx = static_cast<std::int16_t>(globe.GetCentre().x);
  THorizon h;
  h.radius = FarClamp(std::int64_t{std::llabs(std::int64_t{cx} + globe.GetOffset().x - edge.x)});
  h.centre = centre;
  globe.SetViewPoint(saved);
  return h;
}

namespace {

int DistanceFrom(const THorizon& h, TPixel p) {
  double dx = p.x - h.centre.x, dy = p.y - h.centre.y;
  return static_cast<int>(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
}

}  // namespace

// Bisects until the ends are at most one pixel apart on each axis. With centre (0, 0), radius 100
// and ends (200, 0) and (0, 0), the midpoints run 100, 50, 75, 87, 93, 96, 98, 99, and the inner
// end becomes (99, 0).
void CutAtHorizon(TPixel& a, TPixel& b, const THorizon& horizon) {
  bool aOut = DistanceFrom(horizon, a) > horizon.radius;
  bool bOut = DistanceFrom(horizon, b) > horizon.radius;
  if (aOut == bOut) return;
  TPixel out = aOut ? a : b, in = aOut ? b : a, m;
  do {
    m = {(out.x + in.x) / 2, (out.y + in.y) / 2};
    if (DistanceFrom(horizon, m) >= horizon.radius)
      out = m;
    else
      in = m;
  } while (std::abs(out.x - in.x) > 1 || std::abs(out.y - in.y) > 1);
  (aOut ? b : a) = m;
}
