/*
 * Remembers each text drawn on the screen by the positions of its pixels and the values they held,
 * so comparing these with the present pixels tells whether it still shows. NoteText and
 * NoteImagePut add texts through Add, NoteCovered and ForgetTexts take them away, and ScreenTexts
 * gives out those still legible with their colours. NoteImageTaken files texts under the size and
 * hash of an image block, by which NoteImagePut finds them again. All share the one Layer(). Add
 * reads the values from the screen, so the pixels must be drawn before a text or image is noted.
 */
#include "platform/bgi/textlayer.h"

#include <algorithm>
#include <array>

#include "platform/bgi/device.h"

namespace bgi {
namespace detail {
namespace {

// A text counts as shown while this share of its pixels (in 1/8) still has
// the value it was drawn with, and as gone below the lower share: between
// them something crosses it (a track line, another label) and may move on.
constexpr int kShownEighths = 6;
constexpr int kGoneEighths = 2;
// More texts than any screen shows: past it the gone ones are dropped, then
// the oldest.
constexpr std::size_t kMostTexts = 1024;
constexpr std::size_t kMostImages = 512;

// The box is inclusive. at[i] is a position y * kScreenWidth + x and value[i] belongs to it, so
// both vectors must keep the same length and order.
struct TText {
  std::string text;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box of its pixels
  bool xorMode = false;
  std::vector<std::uint32_t> at;
  std::vector<std::uint8_t> value;  // the value each pixel had once drawn
};

struct TImageText {
  std::string text;
  std::vector<std::pair<std::int16_t, std::int16_t>> offsets;  // from the image's corner
};

// Size and hash together stand for the block's bytes, which are not kept.
struct TImage {
  std::size_t size = 0;
  std::uint64_t hash = 0;
  std::vector<TImageText> texts;
};

struct TLayer {
  std::vector<TText> texts;
  std::vector<TImage> images;
};

TLayer& Layer() {
  static TLayer layer;
  return layer;
}

// Each byte is mixed in before the multiplication, so the order of the bytes counts; the unsigned
// product simply wraps.
std::uint64_t Hash(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 1469598103934665603ULL;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ULL;
  return h;
}

// Rounds down: of 40 pixels, 30 unchanged give 6 and count as shown, 29 give 5 and do not. The
// division relies on Add refusing texts without pixels.
int ShownEighths(const TText& t, const std::uint8_t* pixels) {
  std::size_t same = 0;
  for (std::size_t i = 0; i < t.at.size(); ++i) same += pixels[t.at[i]] == t.value[i];
  return static_cast<int>(same * 8 / t.at.size());
}

void DropGone(std::vector<TText>& texts, const std::uint8_t* pixels) {
  std::erase_if(texts, [&](const TText& t) { return ShownEighths(t, pixels) < kGoneEighths; });
}

void Add(std::string_view text, std::span<const std::uint32_t> pixels, bool xorMode) {
  if (pixels.empty() || text.find_first_not_of(' ') == std::string_view::npos) return;
  auto& d = Dev();
  // Starts beyond any screen position on each side, so the first pixel sets all four edges.
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  for (std::uint32_t p : pixels) {
    const int x = static_cast<int>(p % kScreenWidth), y = static_cast<int>(p / kScreenWidth);
    x1 = std::min(x1, x);
    x2 = std::max(x2, x);
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
  }
  auto& texts = Layer().texts;
  if (xorMode) {
    // Drawn again where it stands, an XOR text takes itself away (the map's
    // names, every step).
    auto same = std::find_if(texts.rbegin(), texts.rend(), [&](const TText& o) {
      return o.x1 == x1 && o.y1 == y1 && o.x2 == x2 && o.y2 == y2 && o.xorMode && o.text == text;
    });
    if (same != texts.rend()) {
      // base() of a reverse iterator points one element further on, hence the step by next() to
      // erase the match itself.
      texts.erase(std::next(same).base());
      return;
    }
  } else {
    // Text written over text: the older is no longer legible.
    std::erase_if(texts, [&](const TText& o) { return o.x1 <= x2 && x1 <= o.x2 && o.y1 <= y2 && y1 <= o.y2; });
  }
  if (texts.size() >= kMostTexts) DropGone(texts, d.pixels.data());
  // New texts go to the end and erasing keeps the order, so the first is the oldest.
  if (texts.size() >= kMostTexts) texts.erase(texts.begin());
  TText& t = texts.emplace_back();
  t.text = std::string(text);
  t.xorMode = xorMode;
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.at.assign(pixels.begin(), pixels.end());
  t.value.reserve(pixels.size());
  for (std::uint32_t p : pixels) t.value.push_back(d.pixels[p]);
}

}  // namespace

void NoteText(std::string_view text, std::span<const std::uint32_t> pixels, bool xorMode) {
  if (Dev().keepTexts) Add(text, pixels, xorMode);
}

// A text only partly under the rectangle stays; its remaining pixels decide later whether it still
// shows. An empty rectangle (x2 < x1) removes nothing.
void NoteCovered(int x1, int y1, int x2, int y2) {
  if (!Dev().keepTexts) return;
  std::erase_if(Layer().texts,
                [&](const TText& t) { return t.x1 >= x1 && t.x2 <= x2 && t.y1 >= y1 && t.y2 <= y2; });
}

void NoteImageTaken(int x1, int y1, int x2, int y2, std::span<const std::uint8_t> block) {
  if (!Dev().keepTexts) return;
  auto& layer = Layer();
  const std::uint8_t* pixels = Dev().pixels.data();
  TImage image;
  for (const TText& t : layer.texts) {
    // Only a text wholly inside the block and still legible travels with it.
    if (t.x1 < x1 || t.x2 > x2 || t.y1 < y1 || t.y2 > y2 || ShownEighths(t, pixels) < kShownEighths) continue;
    TImageText it;
    it.text = t.text;
    it.offsets.reserve(t.at.size());
    for (std::uint32_t p : t.at)
      it.offsets.emplace_back(static_cast<std::int16_t>(static_cast<int>(p % kScreenWidth) - x1),
                              static_cast<std::int16_t>(static_cast<int>(p / kScreenWidth) - y1));
    image.texts.push_back(std::move(it));
  }
  if (image.texts.empty()) return;
  image.size = block.size();
  image.hash = Hash(block);
  // A block with the same bytes taken again replaces its older entry and moves to the end, away
  // from the next removal at the front.
  std::erase_if(layer.images, [&](const TImage& o) { return o.size == image.size && o.hash == image.hash; });
  if (layer.images.size() >= kMostImages) layer.images.erase(layer.images.begin());
  layer.images.push_back(std::move(image));
}

void NoteImagePut(int x, int y, int clipX1, int clipY1, int clipX2, int clipY2, std::span<const std::uint8_t> block,
                  int op) {
  if (!Dev().keepTexts) return;
  auto& layer = Layer();
  const bool xorMode = op == XORPut;
  if (op == NormalPut && block.size() >= 4) {
    // The block begins with width - 1 and height - 1, low byte first: bytes 63, 1 give 63 + 256 =
    // 319, so a width of 320.
    const int w = (block[0] | (block[1] << 8)) + 1, h = (block[2] | (block[3] << 8)) + 1;
    NoteCovered(std::max(x, clipX1), std::max(y, clipY1), std::min(x + w - 1, clipX2), std::min(y + h - 1, clipY2));
  }
  // Most images hold no text: their size alone tells, before any hashing.
  if (std::none_of(layer.images.begin(), layer.images.end(),
                   [&](const TImage& i) { return i.size == block.size(); }))
    return;
  const std::uint64_t hash = Hash(block);
  auto image = std::find_if(layer.images.begin(), layer.images.end(),
                            [&](const TImage& i) { return i.size == block.size() && i.hash == hash; });
  if (image == layer.images.end()) return;
  static thread_local std::vector<std::uint32_t> at;
  for (const TImageText& it : image->texts) {  // Add changes the texts, never the images
    at.clear();
    for (auto [dx, dy] : it.offsets) {
      const int ax = x + dx, ay = y + dy;
      // Clips pixel by pixel: a text cut by the edge keeps the pixels that show, and one wholly
      // outside leaves the list empty, which Add ignores.
      if (ax >= clipX1 && ax <= clipX2 && ay >= clipY1 && ay <= clipY2)
        at.push_back(static_cast<std::uint32_t>(ay * kScreenWidth + ax));
    }
    // An XOR put repeated at the same place yields the same box and text, so Add removes the text
    // just as the pixels vanish.
    Add(it.text, at, xorMode);
  }
}

void ForgetTexts() {
  Layer().texts.clear();
  Layer().images.clear();
}

}  // namespace detail

std::vector<TScreenText> ScreenTexts() {
  auto& texts = detail::Layer().texts;
  const std::uint8_t* pixels = detail::Dev().pixels.data();
  detail::DropGone(texts, pixels);
  std::vector<TScreenText> shown;
  std::vector<bool> glyph;
  for (const detail::TText& t : texts) {
    // A text between the two limits is left out here but stays stored, so it returns once what
    // crosses it has moved on.
    if (detail::ShownEighths(t, pixels) < detail::kShownEighths) continue;
    TScreenText s{t.x1, t.y1, t.x2, t.y2, t.text, 0, 0};
    const int w = t.x2 - t.x1 + 1, h = t.y2 - t.y1 + 1;
    glyph.assign(static_cast<std::size_t>(w) * h, false);
    // Counts of each colour on the text's own pixels and on the rest of its box; the most frequent
    // wins, so a thin line across the text does not change its colours.
    std::array<int, 16> inside{}, around{};
    for (std::uint32_t p : t.at) {
      const int x = static_cast<int>(p % kScreenWidth), y = static_cast<int>(p / kScreenWidth);
      glyph[static_cast<std::size_t>(y - t.y1) * w + (x - t.x1)] = true;
      ++inside[pixels[p] & 15];
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!glyph[static_cast<std::size_t>(y) * w + x]) ++around[pixels[(t.y1 + y) * kScreenWidth + t.x1 + x] & 15];
    s.color = static_cast<int>(std::max_element(inside.begin(), inside.end()) - inside.begin());
    s.background = static_cast<int>(std::max_element(around.begin(), around.end()) - around.begin());
    // With equal colours the text would be invisible in a character cell: black then gets
    // background 15, any other colour gets 0.
    if (s.background == s.color) s.background = s.color == 0 ? 15 : 0;
    shown.push_back(std::move(s));
  }
  return shown;
}

}  // namespace bgi
