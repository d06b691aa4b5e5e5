/*
 * Turns a palette into the bytes of colors.def and back, and reads and writes that file. Encoding
 * forces any palette to 79 bytes, while decoding accepts only an exact match of size, key, count
 * and sum, so a caller gets either a whole palette or nullopt.
 */
#include "app/colors_def.h"

#include "app/app_palette.h"
#include "platform/dos/file.h"
#include "platform/tv/memstream.h"

namespace {

constexpr uint16_t kColorsKey = 8100;

// The sum is kept to 16 bits; 79 bytes of 255 make 20145, so a palette's sum does not wrap.
uint16_t Sum(const uint8_t* p, size_t n) {
  uint16_t s = 0;
  for (size_t i = 0; i < n; ++i) s = static_cast<uint16_t>(s + p[i]);
  return s;
}

}  // namespace

std::vector<uint8_t> EncodeColorsDef(const std::string& palette) {
  std::string colors = palette.substr(0, kTrackAppPaletteSize);
  colors.resize(kTrackAppPaletteSize, '\0');
  tv::TMemoryStream out;
  out.WriteU16(kColorsKey);
  out.WriteU16(kTrackAppPaletteSize);
  out.Write(colors.data(), colors.size());
  out.WriteU16(Sum(reinterpret_cast<const uint8_t*>(colors.data()), colors.size()));
  const std::string& bytes = out.Bytes();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::optional<std::string> DecodeColorsDef(const std::vector<uint8_t>& bytes) {
  constexpr size_t kSize = 4 + kTrackAppPaletteSize + 2;
  if (bytes.size() != kSize) return std::nullopt;
  tv::TMemoryStream in(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // The key must be read before the count; || keeps that order, as each read moves the stream on.
  if (in.ReadU16() != kColorsKey || in.ReadU16() != kTrackAppPaletteSize) return std::nullopt;
  std::string colors(kTrackAppPaletteSize, '\0');
  in.Read(colors.data(), colors.size());
  if (in.ReadU16() != Sum(reinterpret_cast<const uint8_t*>(colors.data()), colors.size())) return std::nullopt;
  return colors;
}

std::optional<std::string> ReadColorsDef() {
  dos::TFile f;
  if (f.Open(kColorsDefName, dos::TOpenMode::kRead) != 0) return std::nullopt;
  // One byte more than a colour file holds, so a longer file is seen as such.
  std::vector<uint8_t> bytes(4 + kTrackAppPaletteSize + 2 + 1);
  size_t got = 0;
  if (f.Read(bytes.data(), bytes.size(), got) != 0) return std::nullopt;
  // A file longer than 85 bytes leaves 86 here, which DecodeColorsDef refuses by its size.
  bytes.resize(got);
  return DecodeColorsDef(bytes);
}

int WriteColorsDef(const std::string& palette) {
  std::vector<uint8_t> bytes = EncodeColorsDef(palette);
  dos::TFile f;
  int rc = f.CreateReplacing(kColorsDefName);
  // Each step runs only after the one before gave 0, so the first error is returned and a failed
  // write is not committed.
  if (rc == 0) rc = f.Write(bytes.data(), bytes.size());
  if (rc == 0) rc = f.Commit();
  return rc;
}
