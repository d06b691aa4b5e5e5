/*
 * Maps latitude and longitude to pixels on a Mercator world map, relative to the rectangle's
 * top-left corner. Setting the rectangle derives the size and vertical scale that every projection
 * then uses.
 */
#include "graphics/mercator.h"

#include <cmath>
#include <numbers>

#include "orbit/observer.h"

TMercatorProjection::TMercatorProjection(const TScreenRect& rect) { SetRect(rect); }

void TMercatorProjection::Setup() {
  LonMin = -180;
  LonMax = 180;
  YTop = MercatorY(kLatitudeLimit);
  YBottom = MercatorY(-kLatitudeLimit);
  Width = static_cast<std::int16_t>(Rect.x2 - Rect.x1);
  Height = static_cast<std::int16_t>(Rect.y2 - Rect.y1);
  Scale = Height / std::abs(YTop - YBottom);
}

void TMercatorProjection::SetRect(const TScreenRect& rect) {
  Rect = rect;
  Setup();
}

// ln(tan(45 + |lat| / 2)) with the sign put back, so the equator gives 0. The angle nears 90
// degrees at a pole, where the tangent grows without bound; kClamp stops it short.
double TMercatorProjection::MercatorY(double latitudeDeg) const {
  double b = std::abs(latitudeDeg / 2) + 45;
  if (b > kClamp) b = kClamp;
  double y = std::log(std::tan(b * std::numbers::pi / 180));
  return latitudeDeg < 0 ? -y : y;
}

bool TMercatorProjection::Project(const TVector& geodetic, TPixel& pixel) const {
  double lat = geodetic.x * kDegPerRad, lon = geodetic.y * kDegPerRad;
  // The limits themselves are refused, and so is NaN; pixel is then left untouched.
  if (!(lat > -kLatitudeLimit && lat < kLatitudeLimit && lon > LonMin && lon < LonMax)) return false;
  // nearbyint rounds halves to the even neighbour, as the program expects.
  pixel.x = Width + static_cast<std::int32_t>(std::nearbyint((LonMax - lon) * (Width / (LonMin - LonMax))));
  // Screen y grows downwards, hence the subtraction from Height.
  pixel.y = Height - static_cast<std::int32_t>(std::nearbyint((MercatorY(lat) - YBottom) * Scale));
  return !IsOutside(pixel);
}

bool TMercatorProjection::ProjectCartesian(const TVector& fixed, TPixel& pixel) const {
  return Project(SatelliteGeodetic(fixed), pixel);
}

bool TMercatorProjection::IsOutside(TPixel p) const {
  return !(p.x > 0 && p.x < Rect.x2 - Rect.x1 && p.y > 0 && p.y < Rect.y2 - Rect.y1);
}
