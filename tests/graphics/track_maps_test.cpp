// The track view over the shipped pictures: what it draws lands on the
// place of the picture it belongs to, in both widths and both projections.
#include "graphics/layout.h"
#include "graphics/trackview.h"
#include "tests/graphics/track_fixture.h"

namespace {

// The places lie off the graticule lines.
class TrackMaps : public TrackTest {};

TEST_F(TrackMaps, PlacesLandOnLandAndSeaOnSea) {
  constexpr int kLand = 2, kOcean = 1;
  struct Place {
    double lat, lon;
    int color;
  } places[] = {{7, 22, kLand}, {-23, 26, kLand}, {-7, -27, kOcean}, {-37, 4, kOcean}};
  params.TrackMapName = "map2";  // Europe and Africa
  const TTrackLayout layout = ComputeTrackLayout(639, 479);
  for (bool mercator : {true, false})
    for (const TScreenRect& rect : {layout.narrow, layout.wide}) {
      params.TrackMercator = mercator;
      TTrackView view(inputs, rect);
      view.Show();
      EXPECT_EQ(view.GlobeFile, "GLB2");
      for (const Place& p : places) {
        TPixel px;
        bool visible = mercator ? view.Mercator.Project({p.lat * kDeg, p.lon * kDeg, 0}, px)
                                : view.Globe.ProjectGeodetic({p.lat * kDeg, p.lon * kDeg, 0}, px);
        ASSERT_TRUE(visible) << p.lat << " " << p.lon;
        EXPECT_EQ(At(view.Client.x1 + px.x, view.Client.y1 + px.y), p.color)
            << (mercator ? "map " : "globe ") << rect.x2 << ": " << p.lat << " " << p.lon;
      }
    }
}

}  // namespace
