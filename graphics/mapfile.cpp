#include "graphics/mapfile.h"

namespace {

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
