#include "app/colors_def.h"

#include "app/app_palette.h"
#include "platform/dos/file.h"

namespace {

constexpr uint16_t kColorsKey = 8100;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

uint16_t Get16(const std::vector<uint8_t>& in, size_t at) {
  return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}

uint16_t Sum(const uint8_t* p, size_t n) {
  uint16_t s = 0;
  for (size_t i = 0; i < n; ++i) s = static_cast<uint16_t>(s + p[i]);
  return s;
}

}  // namespace

std::vector<uint8_t> EncodeColorsDef(const std::string& palette) {
  std::vector<uint8_t> out;
  Put16(out, kColorsKey);
  Put16(out, kTrackAppPaletteSize);
  for (int i = 0; i < kTrackAppPaletteSize; ++i)
    out.push_back(i < static_cast<int>(palette.size()) ? static_cast<uint8_t>(palette[i]) : 0);
  Put16(out, Sum(out.data() + 4, kTrackAppPaletteSize));
  return out;
}

std::optional<std::string> DecodeColorsDef(const std::vector<uint8_t>& bytes) {
  constexpr size_t kSize = 4 + kTrackAppPaletteSize + 2;
  if (bytes.size() != kSize) return std::nullopt;
  if (Get16(bytes, 0) != kColorsKey || Get16(bytes, 2) != kTrackAppPaletteSize) return std::nullopt;
  if (Get16(bytes, 4 + kTrackAppPaletteSize) != Sum(bytes.data() + 4, kTrackAppPaletteSize)) return std::nullopt;
  return std::string(bytes.begin() + 4, bytes.begin() + 4 + kTrackAppPaletteSize);
}

std::optional<std::string> ReadColorsDef() {
  dos::TFile f;
  if (f.Open(kColorsDefName, dos::TOpenMode::kRead) != 0) return std::nullopt;
  // One byte more than a colour file holds, so a longer file is seen as such.
  std::vector<uint8_t> bytes(4 + kTrackAppPaletteSize + 2 + 1);
  size_t got = 0;
  if (f.Read(bytes.data(), bytes.size(), got) != 0) return std::nullopt;
  bytes.resize(got);
  return DecodeColorsDef(bytes);
}

int WriteColorsDef(const std::string& palette) {
  std::vector<uint8_t> bytes = EncodeColorsDef(palette);
  dos::TFile f;
  int rc = f.CreateReplacing(kColorsDefName);
  if (rc == 0) rc = f.Write(bytes.data(), bytes.size());
  if (rc == 0) rc = f.Commit();
  return rc;
}
