/*
 * Draws a track view's background in one pass over a stream: the header comes first, then the two
 * images it describes, read in order from the bytes that follow. A globe header also carries the
 * view point and offset for the projection. The display list is cleared once the file has opened,
 * and a shown view gets its client viewport back at the end whether or not the file opened.
 */
#include "graphics/background.h"

#include <vector>

#include "graphics/mapfile.h"
#include "platform/bgi/graph.h"
#include "platform/dos/system.h"
#include "platform/tv/dosstream.h"

namespace {

constexpr std::int64_t kHeapReserve = 30000;

void DrawImages(tv::TStream& s, const TImagePair& p) {
  std::int64_t avail = dos::MemAvail() - kHeapReserve;
  // Each image gets its own buffer, freed before the next is allocated, so each size is held
  // against the limit alone: with 100000 bytes free, two images of 60000 both pass, each being
  // under 70000.
  if (!(p.size1 < avail && p.size2 < avail)) return;
  const struct {
    std::uint16_t size;
    std::int32_t left, top;
  } images[2] = {{p.size1, p.left1, p.top1}, {p.size2, p.left2, p.top2}};
  for (const auto& img : images) {
    std::vector<std::uint8_t> block(img.size);
    s.Read(block.data(), block.size());
    if (s.status != tv::stOk) return;
    bgi::PutImage(ScreenPos(img.left), ScreenPos(img.top), block, bgi::NormalPut);
  }
}

}  // namespace

std::string BackgroundFileName(const std::string& mapPath, bool mercator, bool narrow,
                               const std::string& globeFile) {
  if (mercator) return mapPath + kWorldMapName + (narrow ? kSmallWorldExt : kLargeWorldExt);
  return mapPath + globeFile + (narrow ? kSmallGlobeExt : kLargeGlobeExt);
}

void LoadBackground(TBackgroundView& view, const std::string& mapPath) {
  if (view.IsShown()) view.FillClientArea();
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
  bool mercator = view.IsMercator();
  tv::TDosStream s(BackgroundFileName(mapPath, mercator, view.IsNarrow(), view.GlobeFileName()), tv::stOpenRead);
  if (s.status == tv::stOk) {
    view.ClearDisplayList();
    std::int64_t size = s.GetSize();
    TImagePair images;
    TGlobeHeader globe;
    int headerSize;
    if (mercator) {
      TWorldMapHeader world;
      ReadWorldMapHeader(s, world);
      images = world.images;
      headerSize = TWorldMapHeader::kSize;
    } else {
      ReadGlobeHeader(s, globe);
      images = globe.images;
      headerSize = TGlobeHeader::kSize;
    }
    // Tells of the header alone, so a globe whose images are not drawn still sets its projection.
    bool whole = s.status == tv::stOk;
    // A file cut short draws neither image rather than half a picture.
    if (whole && size >= headerSize + std::int64_t{images.size1} + images.size2) DrawImages(s, images);
    if (view.IsShown()) view.SelectClientArea();
    if (!mercator && whole) {
      view.GlobeProjection().SetViewPoint(globe.view);
      view.GlobeProjection().SetOffset(globe.offsetX, globe.offsetY);
    }
    return;
  }
  if (view.IsShown()) view.SelectClientArea();
}
