/*
 * Stores and loads the headers of two background picture formats field by field, so the order of
 * the calls alone fixes the file layout and struct padding has no part in it. Each reader mirrors
 * its writer and must change together with it. Writing a whole file runs in a set order: check the
 * images, open the stream, write the header, then the two blocks, then commit.
 */
#include "graphics/mapfile.h"

#include "platform/tv/dosstream.h"

namespace {

// Both sizes come before the positions. The pair takes 2 * 2 + 4 * 4 = 20 bytes, which with the 12
// reserved bytes gives the 32 of TWorldMapHeader::kSize.
void ReadImages(tv::TStream& s, TImagePair& p) {
  p.size1 = s.ReadU16();
  p.size2 = s.ReadU16();
  p.left1 = s.ReadI32();
  p.top1 = s.ReadI32();
  p.left2 = s.ReadI32();
  p.top2 = s.ReadI32();
}

void WriteImages(tv::TStream& s, const TImagePair& p) {
  s.WriteU16(p.size1);
  s.WriteU16(p.size2);
  s.WriteI32(p.left1);
  s.WriteI32(p.top1);
  s.WriteI32(p.left2);
  s.WriteI32(p.top2);
}

}  // namespace

void ReadWorldMapHeader(tv::TStream& s, TWorldMapHeader& h) {
  s.Read(h.reserved, sizeof h.reserved);
  ReadImages(s, h.images);
}

void WriteWorldMapHeader(tv::TStream& s, const TWorldMapHeader& h) {
  s.Write(h.reserved, sizeof h.reserved);
  WriteImages(s, h.images);
}

// The numbers after the title take 24 + 8 + 20 = 52 bytes, so a kSize of 73 leaves 21 for the
// title field, one more than kTitleLength.
void ReadGlobeHeader(tv::TStream& s, TGlobeHeader& h) {
  h.title = s.ReadStrField(TGlobeHeader::kTitleLength);
  h.view.latitude = s.ReadDouble();
  h.view.longitude = s.ReadDouble();
  h.view.distance = s.ReadDouble();
  h.offsetX = s.ReadI32();
  h.offsetY = s.ReadI32();
  ReadImages(s, h.images);
}

void WriteGlobeHeader(tv::TStream& s, const TGlobeHeader& h) {
  s.WriteStrField(h.title, TGlobeHeader::kTitleLength);
  s.WriteDouble(h.view.latitude);
  s.WriteDouble(h.view.longitude);
  s.WriteDouble(h.view.distance);
  s.WriteI32(h.offsetX);
  s.WriteI32(h.offsetY);
  WriteImages(s, h.images);
}

namespace {

bool FillPair(const TPlacedImage& a, const TPlacedImage& b, TImagePair& p) {
  // Tested before the casts below, which would cut a larger size to 16 bits: 65535 bytes pass,
  // 65536 are refused. An empty block passes with size 0.
  if (!a.block || !b.block || a.block->size() > 0xFFFF || b.block->size() > 0xFFFF) return false;
  p.size1 = static_cast<std::uint16_t>(a.block->size());
  p.size2 = static_cast<std::uint16_t>(b.block->size());
  p.left1 = a.left;
  p.top1 = a.top;
  p.left2 = b.left;
  p.top2 = b.top;
  return true;
}

// Dereferences both blocks unchecked, so FillPair must have succeeded first. The blocks follow in
// the order of size1 and size2, as nothing between them marks the boundary.
int Finish(tv::TDosStream& s, const TPlacedImage& a, const TPlacedImage& b) {
  s.Write(a.block->data(), a.block->size());
  s.Write(b.block->data(), b.block->size());
  return s.Commit();
}

}  // namespace

int WriteWorldMapFile(const std::string& path, const TPlacedImage& image1, const TPlacedImage& image2) {
  TWorldMapHeader h;
  // Refusing bad images before the stream exists keeps them from touching the target.
  if (!FillPair(image1, image2, h.images)) return tv::stWriteError;
  tv::TDosStream s(path, tv::stCreateReplacing);
  if (s.status != tv::stOk) return s.status;
  WriteWorldMapHeader(s, h);
  return Finish(s, image1, image2);
}

int WriteGlobeFile(const std::string& path, const std::string& title, const TViewPoint& view,
                   std::int32_t offsetX, std::int32_t offsetY, const TPlacedImage& image1,
                   const TPlacedImage& image2) {
  TGlobeHeader h;
  h.title = title;
  h.view = view;
  h.offsetX = offsetX;
  h.offsetY = offsetY;
  if (!FillPair(image1, image2, h.images)) return tv::stWriteError;
  tv::TDosStream s(path, tv::stCreateReplacing);
  if (s.status != tv::stOk) return s.status;
  WriteGlobeHeader(s, h);
  return Finish(s, image1, image2);
}
