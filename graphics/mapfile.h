#pragma once
// The background picture files: the world map ("world" + .smw / .lgw) and
// the globe pictures (GLB*.mps / .mpl). Each holds a header and two image
// blocks placed at absolute screen positions. All numbers little-endian.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/globe.h"
#include "platform/tv/stream.h"

// Where the two images of a file go on the screen, and their byte lengths.
struct TImagePair {
  std::uint16_t size1 = 0, size2 = 0;
  std::int32_t left1 = 0, top1 = 0, left2 = 0, top2 = 0;
};

struct TWorldMapHeader {
  static constexpr int kSize = 32;
  std::uint8_t reserved[12] = {};  // not interpreted
  TImagePair images;
};

struct TGlobeHeader {
  static constexpr int kSize = 73;
  static constexpr std::size_t kTitleLength = 20;
  std::string title;
  TViewPoint view;
  std::int32_t offsetX = 0, offsetY = 0;
  TImagePair images;
};

constexpr const char* kWorldMapName = "world";
constexpr const char* kSmallWorldExt = ".smw";
constexpr const char* kLargeWorldExt = ".lgw";
constexpr const char* kSmallGlobeExt = ".mps";
constexpr const char* kLargeGlobeExt = ".mpl";
// A track view window this wide or narrower uses the small files.
constexpr int kSmallMapMaxWidth = 450;

// Readers leave the stream's status to say whether the header was whole.
void ReadWorldMapHeader(tv::TStream& s, TWorldMapHeader& h);
void WriteWorldMapHeader(tv::TStream& s, const TWorldMapHeader& h);
void ReadGlobeHeader(tv::TStream& s, TGlobeHeader& h);
void WriteGlobeHeader(tv::TStream& s, const TGlobeHeader& h);

// The screen position the program uses: the low 16 bits, signed.
inline int ScreenPos(std::int32_t v) { return static_cast<std::int16_t>(v & 0xFFFF); }

// One image block and where it goes.
struct TPlacedImage {
  const std::vector<std::uint8_t>* block = nullptr;
  std::int32_t left = 0, top = 0;
};

// Writes a whole file beside its target and puts it in place only when all
// of it was written. Returns the stream status (0 on success); blocks must
// each be shorter than 64 KiB.
int WriteWorldMapFile(const std::string& path, const TPlacedImage& image1, const TPlacedImage& image2);
int WriteGlobeFile(const std::string& path, const std::string& title, const TViewPoint& view,
                   std::int32_t offsetX, std::int32_t offsetY, const TPlacedImage& image1,
                   const TPlacedImage& image2);
