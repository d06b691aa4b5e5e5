// Drawing costs of the graphics track screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "graphics/displayitem.h"
#include "graphics/globe.h"
#include "graphics/layout.h"
#include "graphics/mercator.h"
#include "graphics/pen.h"
#include "graphics/satname.h"
#include "orbit/observer.h"
#include "platform/bgi/graph.h"

namespace {

// Must run before anything that reads or draws pixels. It returns at once when a screen is already
// open, so each benchmark can call it without knowing which ran first.
void OpenScreen() {
  if (bgi::GraphOpen()) return;
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
}

// The arguments are the largest coordinates, not the sizes: 639 and 479 stand for a 640 by 480
// screen.
TScreenRect WideClient() { return WindowClientRect(ComputeTrackLayout(639, 479).wide); }

// A map-sized picture as two blocks, as the map files hold it.
struct TMapBlocks {
  // Both blocks share the left edge x; y1 and y2 are the top rows of the upper and lower block.
  std::vector<std::uint8_t> top, bottom;
  int x, y1, y2;
};
// Paints a pattern on the screen and reads it back, so the blocks have the layout PutImage
// expects. The screen is left showing the pattern.
TMapBlocks MakeMap() {
  OpenScreen();
  TScreenRect c = WideClient();
  bgi::SetViewPort(0, 0, 639, 479, true);
  // The mask is applied before the choice of colour. At the screen's origin 0 ^ 0 gives 0, so
  // colour 2; at x 9, y 0 it is 1 ^ 0, which is not 0, so colour 1.
  for (int y = c.y1; y <= c.y2; ++y)
    for (int x = c.x1; x <= c.x2; ++x) bgi::PutPixel(x, y, ((x / 9) ^ (y / 7)) & 3 ? 1 : 2);
  // Row mid belongs to the upper block and the lower one starts at mid + 1, so no row is stored
  // twice or left out. Both buffers are sized with ImageSize before GetImage fills them.
  int mid = (c.y1 + c.y2) / 2;
  TMapBlocks m{std::vector<std::uint8_t>(bgi::ImageSize(c.x1, c.y1, c.x2, mid)),
               std::vector<std::uint8_t>(bgi::ImageSize(c.x1, mid + 1, c.x2, c.y2)), c.x1, c.y1, mid + 1};
  bgi::GetImage(c.x1, c.y1, c.x2, mid, m.top);
  bgi::GetImage(c.x1, mid + 1, c.x2, c.y2, m.bottom);
  return m;
}

void DrawMap(const TMapBlocks& m) {
  // The map's coordinates count from the screen's corner, so a viewport set for the overlays has
  // to be put back to the full screen first.
  bgi::SetViewPort(0, 0, 639, 479, true);
  bgi::PutImage(m.x, m.y1, m.top, bgi::NormalPut);
  bgi::PutImage(m.x, m.y2, m.bottom, bgi::NormalPut);
}

void BM_PutImageMap(benchmark::State& state) {
  TMapBlocks m = MakeMap();
  for (auto _ : state) {
    DrawMap(m);
    benchmark::DoNotOptimize(bgi::ScreenPixels()[1000]);
  }
}
BENCHMARK(BM_PutImageMap)->Unit(benchmark::kMicrosecond);

// Spreads n points around the earth, the same ones in every run. The fmod result lies in [0, 2),
// so asin gets a value in [-1, 1) and is always defined. For i = 2 that is 1.236 - 1 = 0.236, a
// latitude of about 0.238 radians. Longitudes start at -pi, and heights cycle through 30 steps
// from 400 to 3300.
std::vector<TVector> Points(int n) {
  std::vector<TVector> pts;
  for (int i = 0; i < n; ++i) {
    double lat = std::asin(std::fmod(i * 0.618034, 2.0) - 1.0);
    double lon = std::fmod(i * 2.399963, 2 * std::numbers::pi) - std::numbers::pi;
    pts.push_back(GeodeticToFixed({lat, lon, 400.0 + (i % 30) * 100}));
  }
  return pts;
}

void BM_ProjectPoints10k(benchmark::State& state) {
  std::vector<TVector> pts = Points(10000);
  TMercatorProjection mercator(WideClient());
  TGlobeProjection globe(WideClient(), {0.5, -1.5, 119000});
  // Argument 0 selects the Mercator projection and 1 the globe. Points and projections are
  // prepared before the loop, so only the projecting is timed.
  bool useGlobe = state.range(0) == 1;
  for (auto _ : state) {
    int visible = 0;
    TPixel p;
    // Each call returns whether the point can be seen, and that adds 1 or 0. The sum is used
    // below, which keeps the compiler from dropping the calls.
    for (const TVector& v : pts) visible += useGlobe ? globe.ProjectCartesian(v, p) : mercator.ProjectCartesian(v, p);
    benchmark::DoNotOptimize(visible);
  }
  state.SetLabel(useGlobe ? "globe" : "mercator");
}
BENCHMARK(BM_ProjectPoints10k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A footprint outline as display items: a move-to, then line-tos.
std::vector<std::unique_ptr<TDisplayItem>> Footprint(TPixel centre, int radius, int segments) {
  std::vector<std::unique_ptr<TDisplayItem>> items;
  // Runs one step past the last segment to come back to angle 0 and close the outline: 200
  // segments make 201 items. Offsets are cut towards zero, so with radius 120 at 45 degrees 84.85
  // becomes 84.
  for (int i = 0; i <= segments; ++i) {
    double a = 2 * std::numbers::pi * i / segments;
    TPixel p{centre.x + static_cast<int>(radius * std::cos(a)), centre.y + static_cast<int>(radius * std::sin(a))};
    std::unique_ptr<TDisplayItem> item;
    if (i == 0)
      item = std::make_unique<TMoveToItem>();
    else
      item = std::make_unique<TLineToItem>();
    item->Position = p;
    item->Color = 14;
    items.push_back(std::move(item));
  }
  return items;
}

void BM_FootprintXor(benchmark::State& state) {
  OpenScreen();
  TScreenRect c = WideClient();
  // Item positions count from the window's corner after this, and whatever lies outside the window
  // is clipped.
  bgi::SetViewPort(c.x1, c.y1, c.x2, c.y2, true);
  auto items = Footprint({300, 170}, 120, 200);
  for (auto _ : state)
    for (auto& it : items) it->Draw(Pen());
}
BENCHMARK(BM_FootprintXor)->Unit(benchmark::kMicrosecond);

// A full frame: the map, then for 200 satellites the overlays of the last
// update erased and the new ones drawn, as the display list does it (each
// update projects its points once and keeps the items for erasing).
void BM_FullFrame200Satellites(benchmark::State& state) {
  TMapBlocks m = MakeMap();
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("SAT " + std::to_string(i));
  // The images are made before the loop, because each frame looks them up by name. They are kept
  // until the loop ends, since the items of the last frame are drawn once more in the next.
  CreateNameImages(names, 7);
  TScreenRect c = WideClient();
  TMercatorProjection mercator(c);
  std::vector<TVector> sats = Points(200);
  std::vector<std::unique_ptr<TDisplayItem>> old, fresh;
  int frame = 0;
  for (auto _ : state) {
    DrawMap(m);
    bgi::SetViewPort(c.x1, c.y1, c.x2, c.y2, true);
    // After the swap below, this holds the items of two frames ago, which are no longer needed.
    fresh.clear();
    for (std::size_t i = 0; i < sats.size(); ++i) {
      TSatState s;
      // The angle is taken from the starting position, not added to the last one, so rounding
      // errors don't build up. Frame 100 turns each satellite by 0.1.
      s.FixedPos = RotateZ(sats[i], 0.001 * frame);  // the satellites move
      TFootprint fp;
      Footprint(s, fp);
      TPixel prev{}, p;
      bool havePrev = false;
      for (const TVector& v : fp) {
        bool ok = mercator.ProjectCartesian(v, p);
        std::unique_ptr<TDisplayItem> item;
        // A line is drawn only between two visible points that lie close together. An outline that
        // leaves one side of the map and returns on the other jumps far: from x 5 to x 600 is 595,
        // so a move-to starts a new stroke instead of a line across the map.
        if (ok && havePrev && std::abs(p.x - prev.x) < 62 && std::abs(p.y - prev.y) < 36)
          item = std::make_unique<TLineToItem>();
        else
          item = std::make_unique<TMoveToItem>();
        item->Position = p;
        item->Color = 14;
        fresh.push_back(std::move(item));
        prev = p;
        // A point that can't be projected also makes the next one a move-to, so no line starts
        // from it.
        havePrev = ok;
      }
      // Point, line and name are added only for a satellite that is itself on the map; its
      // footprint is added either way.
      if (mercator.ProjectCartesian(s.FixedPos, p)) {
        auto point = std::make_unique<TPointItem>();
        point->Position = p;
        point->Size = 2;
        point->Color = 15;
        fresh.push_back(std::move(point));
        auto los = std::make_unique<TLineItem>();
        los->Position = {100, 100};
        los->Position2 = p;
        los->Color = 2;
        fresh.push_back(std::move(los));
        auto name = std::make_unique<TImageItem>();
        name->Position = p;
        name->Label = FindNameImage(names[i]);
        fresh.push_back(std::move(name));
      }
    }
    // The old items go first, in the order they were first drawn. In the first frame the list is
    // empty.
    for (auto& it : old) it->Draw(Pen());
    for (auto& it : fresh) it->Draw(Pen());
    std::swap(old, fresh);
    ++frame;
    benchmark::DoNotOptimize(bgi::ScreenPixels()[5000]);
  }
  FreeNameImages();
}
BENCHMARK(BM_FullFrame200Satellites)->Unit(benchmark::kMillisecond);

}  // namespace
