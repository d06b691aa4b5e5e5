// Renders the shipped maps:
//   mapgen <TopoJSON file> <land object> <output dir> [<preview dir>]
// world.smw and world.lgw (Mercator, for the narrow and the wide track view)
// and the globe pictures GLB1..GLB4 (.MPS small, .MPL large), each as two
// image blocks under 64 KiB placed at absolute screen positions. With a
// preview directory, each picture is also written there as a PNG.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/layout.h"
#include "graphics/mapfile.h"
#include "platform/bgi/graph.h"
#include "platform/dos/path.h"
#include "tools/mapgen/landmask.h"
#include "tools/mapgen/render.h"
#include "tools/mapgen/topojson.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

struct TGlobeSpec {
  const char* file;
  const char* title;
  double lat, lon;  // degrees
};

// MAP1 matches the default globe title and looks where the default view
// point does.
constexpr TGlobeSpec kGlobes[] = {
    {"GLB1", "MAP1", 30, -90},   // the Americas
    {"GLB2", "MAP2", 20, 10},    // Europe and Africa
    {"GLB3", "MAP3", 30, 100},   // Asia
    {"GLB4", "MAP4", 0, -170},   // the Pacific
};
// A globe 170 pixels in radius, which fits the client height of both views.
constexpr double kGlobeDistance = 119000;

// The client area as two blocks, the upper and the lower half.
struct THalves {
  std::vector<std::uint8_t> top, bottom;
  TPlacedImage a, b;
};
THalves Capture(const TScreenRect& c) {
  THalves h;
  int mid = c.y1 + (c.y2 - c.y1 + 1) / 2 - 1;
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  h.top.resize(bgi::ImageSize(c.x1, c.y1, c.x2, mid));
  h.bottom.resize(bgi::ImageSize(c.x1, mid + 1, c.x2, c.y2));
  bgi::GetImage(c.x1, c.y1, c.x2, mid, h.top);
  bgi::GetImage(c.x1, mid + 1, c.x2, c.y2, h.bottom);
  h.a = {&h.top, c.x1, c.y1};
  h.b = {&h.bottom, c.x1, mid + 1};
  return h;
}

bool Check(int rc, const std::string& name) {
  if (rc != 0) std::cerr << "mapgen: cannot write " << name << " (" << rc << ")\n";
  return rc == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: mapgen <topojson> <object> <output dir> [<preview dir>]\n";
    return 2;
  }
  std::vector<TRing> rings;
  std::string error;
  if (!ReadTopoJsonRings(argv[1], argv[2], rings, error)) {
    std::cerr << "mapgen: " << error << "\n";
    return 1;
  }
  TLandMask land(rings, 20);
  std::string out = dos::DosPathOf(argv[3]) + "\\";
  std::string preview = argc > 4 ? std::string(argv[4]) + "/" : "";

  bgi::SelectBackend(bgi::TBackendKind::Headless);
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  TTrackLayout layout = ComputeTrackLayout(bgi::GetMaxX(), bgi::GetMaxY());
  struct TVariant {
    TScreenRect window;
    const char* worldExt;
    const char* globeExt;
  };
  const TVariant variants[] = {{layout.narrow, kSmallWorldExt, kSmallGlobeExt},
                               {layout.wide, kLargeWorldExt, kLargeGlobeExt}};
  bool ok = true;
  for (const TVariant& v : variants) {
    TScreenRect client = WindowClientRect(v.window);
    bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
    bgi::ClearDevice();
    RenderWorld(land, rings, client);
    THalves world = Capture(client);
    std::string name = std::string(kWorldMapName) + v.worldExt;
    ok &= Check(WriteWorldMapFile(out + name, world.a, world.b), name);
    if (!preview.empty()) bgi::WritePng(preview + name + ".png");
    for (const TGlobeSpec& g : kGlobes) {
      bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
      bgi::ClearDevice();
      TViewPoint view{g.lat * kRad, g.lon * kRad, kGlobeDistance};
      RenderGlobe(land, rings, client, view);
      THalves globe = Capture(client);
      std::string ext = v.globeExt;
      for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      std::string file = std::string(g.file) + ext;
      ok &= Check(WriteGlobeFile(out + file, g.title, view, 0, 0, globe.a, globe.b), file);
      if (!preview.empty()) bgi::WritePng(preview + file + ".png");
    }
  }
  bgi::CloseGraph();
  return ok ? 0 : 1;
}
