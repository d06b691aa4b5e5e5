/*
 * Paints both kinds of picture in the same order: first a fill, made by taking each pixel back to
 * longitude and latitude and asking the land mask, then the grid lines, then the coast on top. The
 * lines go the other way, through a forward projection passed in as a callback that returns false
 * for points it cannot show. The viewport is set to the client first, so pixel coordinates count
 * from the client's corner.
 */
#include "tools/mapgen/render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/mercator.h"
#include "orbit/observer.h"
#include "platform/bgi/graph.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

void SelectClient(const TScreenRect& c) { bgi::SetViewPort(c.x1, c.y1, c.x2, c.y2, true); }

// Draws a polyline through a projection; a segment is drawn only when both
// ends can be and they are neighbours on the picture, not opposite edges.
template <class Project>
void Polyline(const std::vector<TLonLat>& pts, Project project, int maxJump, bool closed) {
  std::size_t n = pts.size();
  // A closed line gets one more segment, from the last point back to the first through the modulo;
  // an empty list draws nothing either way.
  for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    const TLonLat& a = pts[i];
    const TLonLat& b = pts[(i + 1) % n];
    // Coast rings arrive here uncut, so a step over the date line has to be left out or it would
    // streak across the map.
    if (std::abs(a.lon - b.lon) > 180) continue;
    TPixel pa, pb;
    if (!project(a, pa) || !project(b, pb)) continue;
    if (std::abs(pa.x - pb.x) > maxJump || std::abs(pa.y - pb.y) > maxJump) continue;
    bgi::Line(pa.x, pa.y, pb.x, pb.y);
  }
}

template <class Project>
void Graticule(Project project, int maxJump) {
  bgi::SetColor(kGridColor);
  for (int lat = -60; lat <= 60; lat += 30) {
    std::vector<TLonLat> line;
    for (double lon = -180; lon <= 180; lon += 1) line.push_back({lon, double(lat)});
    Polyline(line, project, maxJump, false);
  }
  // The meridian at 180 is the one at -180, so the loop stops short of it. The fine steps along
  // each line let it bend on the globe.
  for (int lon = -180; lon < 180; lon += 30) {
    std::vector<TLonLat> line;
    for (double lat = -90; lat <= 90; lat += 0.5) line.push_back({double(lon), lat});
    Polyline(line, project, maxJump, false);
  }
}

template <class Project>
void Coast(const std::vector<TRing>& coast, Project project, int maxJump) {
  bgi::SetColor(kCoastColor);
  for (const TRing& r : coast) Polyline(r, project, maxJump, true);
}

}  // namespace

void RenderWorld(const TLandMask& land, const std::vector<TRing>& coast, const TScreenRect& client) {
  TMercatorProjection m(client);
  SelectClient(client);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetLineStyle(bgi::kSolidLn, 0, bgi::kNormWidth);
  // Each pixel shows what lies at its centre: the projection run backwards.
  for (int y = 0; y <= m.Height; ++y) {
    double my = m.YBottom + (m.Height - y) / m.Scale;
    // Inverse Mercator: my = 0 gives 2 * 45 - 90 = 0 degrees, the equator.
    double lat = (2 * std::atan(std::exp(my)) - std::numbers::pi / 2) / kRad;
    for (int x = 0; x <= m.Width; ++x) {
      double lon = x * (m.LonMax - m.LonMin) / m.Width + m.LonMin;
      bgi::PutPixel(x, y, land.IsLand(lon, lat) ? kLandColor : kOceanColor);
    }
  }
  auto project = [&](const TLonLat& p, TPixel& px) {
    // The Mercator ordinate grows without bound towards the poles, and the meridians run to 90
    // degrees, so latitudes are held just short of that.
    double lat = std::clamp(p.lat, -84.99, 84.99);
    return m.Project({lat * kRad, p.lon * kRad, 0}, px);
  };
  Graticule(project, m.Width / 2);
  Coast(coast, project, m.Width / 2);
}

void RenderGlobe(const TLandMask& land, const std::vector<TRing>& coast, const TScreenRect& client,
                 const TViewPoint& view) {
  TGlobeProjection g(client, view, false);
  SelectClient(client);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetLineStyle(bgi::kSolidLn, 0, bgi::kNormWidth);
  const double rho = 6371.0, D = view.distance, S = g.GetScale();
  TPixel c = g.GetCentre();
  for (int y = 0; y <= client.y2 - client.y1; ++y)
    for (int x = 0; x <= client.x2 - client.x1; ++x) {
      // The point on the near side whose projection is this pixel: with q the
      // screen distance in km, q (2 - d / D) across and depth d on the sphere.
      double qx = (x - c.x + 0.5) / S, qy = -(y - c.y + 0.5) / S, q2 = qx * qx + qy * qy;
      // Putting the across distance q (2 - d / D) and the depth d into the sphere's equation gives
      // A d^2 + B d + C = 0. A negative discriminant means the line of sight misses the globe and
      // the pixel stays space.
      double A = 1 + q2 / (D * D), B = -4 * q2 / D, C = 4 * q2 - rho * rho;
      double disc = B * B - 4 * A * C;
      int color = kSpaceColor;
      if (disc >= 0) {
        // Depth is negative towards the viewer, so the smaller root is the near point: at the
        // centre q is 0 and d is -6371.
        double d = (-B - std::sqrt(disc)) / (2 * A);
        if (d <= 0) {
          double k = 2 - d / D;
          TVector p = g.Unrotate({qx * k, d, qy * k});
          // Rounding can carry the ratio slightly past 1, where asin would return NaN.
          double lat = std::asin(std::clamp(p.z / rho, -1.0, 1.0)) / kRad;
          double lon = std::atan2(p.y, p.x) / kRad;
          color = land.IsLand(lon, lat) ? kLandColor : kOceanColor;
        }
      }
      bgi::PutPixel(x, y, color);
    }
  // Lines only on the near side of the globe.
  auto project = [&](const TLonLat& p, TPixel& px) {
    TVector f = GeodeticToFixed({p.lat * kRad, p.lon * kRad, 0});
    // The same sign rule as for d in the fill: zero or more is the far half, whose lines would
    // otherwise show through.
    if (g.Rotate(f).y >= 0) return false;
    return g.ProjectCartesian(f, px);
  };
  Graticule(project, 40);
  Coast(coast, project, 40);
}
