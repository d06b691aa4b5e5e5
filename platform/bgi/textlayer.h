#pragma once
// The texts the screen shows, kept beside its pixels: a screen of character
// cells too coarse to show the 8 x 8 font legibly (the half-block terminal)
// writes them as its own characters instead. A text is known from where it
// was drawn, carried along with image blocks that hold it (the map's
// satellite names are put as images), and forgotten once its pixels are
// gone, whatever drew over them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bgi::detail {

// A text just drawn: the screen positions (y * width + x) of its pixels that
// were set, after clipping.
void NoteText(std::string_view text, std::span<const std::uint32_t> pixels, bool xorMode);
// A rectangle (screen coordinates, inclusive) filled over.
void NoteCovered(int x1, int y1, int x2, int y2);
// An image block taken from (x1, y1)-(x2, y2) on the screen, its bytes filled.
void NoteImageTaken(int x1, int y1, int x2, int y2, std::span<const std::uint8_t> block);
// An image block put at screen position (x, y), within the clip rectangle,
// with a PutImage operation.
void NoteImagePut(int x, int y, int clipX1, int clipY1, int clipX2, int clipY2, std::span<const std::uint8_t> block,
                  int op);
// Forgets every text and image (a new screen).
void ForgetTexts();

}  // namespace bgi::detail
