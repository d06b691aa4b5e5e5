/*
 * Renders satellite names as text on the screen, captures each as an image and keeps them in one
 * shared list. FindNameImage returns pointers into that list, so creating or freeing the images
 * makes earlier pointers invalid.
 */
#include "graphics/satname.h"

#include "platform/bgi/graph.h"
#include "platform/dos/system.h"

namespace {

// Used both for storing and for looking up, so long names are cut alike on both sides.
std::string LabelName(std::string_view name) {
  return std::string(name.substr(0, std::min(name.size(), kSatLabelNameLength)));
}

}  // namespace

std::vector<TSatLabel>& SatNames() {
  static std::vector<TSatLabel> names;
  return names;
}

void CreateNameImages(std::span<const std::string> satelliteNames, int color) {
  auto& names = SatNames();
  names.clear();
  names.reserve(200);
  bgi::SetViewPort(0, 0, bgi::GetMaxX(), 40, false);
  bgi::SetColor(color);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetTextStyle(bgi::kSmallFont, bgi::kHorizDir, 4);
  for (const std::string& full : satelliteNames) {
    TSatLabel label;
    label.Name = LabelName(full);
    // Names alike in their first 11 characters share the first one's image.
    if (FindNameImage(label.Name)) continue;
    bgi::OutTextXY(10, 10, label.Name);
    label.Width = static_cast<std::int16_t>(bgi::TextWidth(label.Name));
    label.Height = static_cast<std::int16_t>(bgi::TextHeight(label.Name));
    // Corners are inclusive, so the image is one pixel wider and higher than the text: a width of
    // 30 covers columns 10 to 40.
    std::uint32_t size = bgi::ImageSize(10, 10, 10 + label.Width, 10 + label.Height);
    // The first test keeps the size within the 16-bit ImageSize field.
    if (size <= 0xFFFF && static_cast<std::int64_t>(size) < dos::MemAvail()) {
      label.ImageSize = static_cast<std::uint16_t>(size);
      label.Image.resize(size);
      bgi::GetImage(10, 10, 10 + label.Width, 10 + label.Height, label.Image);
      names.push_back(std::move(label));
    }
    // Also runs when the image was not kept, so the next name is drawn on a blank strip.
    bgi::ClearViewPort();
  }
}

const TSatLabel* FindNameImage(std::string_view satelliteName) {
  std::string key = LabelName(satelliteName);
  for (const TSatLabel& l : SatNames())
    if (l.Name == key) return &l;
  return nullptr;
}

void FreeNameImages() {
  SatNames().clear();
  SatNames().shrink_to_fit();
}
