/*
 * Fills one line of screen cells with characters, texts and attributes before a view writes it
 * out. All calls clip at both ends: columns below 0 are passed over, and work stops at
 * kMaxViewWidth. A start left of the line thus shows the rest of the text in its right place.
 */
#include "platform/tv/drawbuffer.h"

namespace tv {

// Character and attribute are tested separately, so c = 0 recolours a stretch and attr = 0 changes
// only its characters.
void TDrawBuffer::MoveChar(int indent, char c, uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < kMaxViewWidth; ++i) {
    if (i < 0) continue;
    if (c != 0) data_[static_cast<size_t>(i)].ch = static_cast<uint8_t>(c);
    if (attr != 0) data_[static_cast<size_t>(i)].attr = attr;
  }
}

// The count includes columns left of 0. "Files" at indent -2 puts "les" in columns 0 to 2 and
// returns 5.
int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr, int maxWidth) {
  int n = 0;
  for (char c : str) {
    if (n >= maxWidth) break;
    int i = indent + n;
    if (i >= kMaxViewWidth) break;
    if (i >= 0) {
      data_[static_cast<size_t>(i)].ch = static_cast<uint8_t>(c);
      if (attr != 0) data_[static_cast<size_t>(i)].attr = attr;
    }
    ++n;
  }
  return n;
}

// Marks take no column and are not counted: "~F~iles" returns 5, with F in the high byte's colour
// and "iles" in the low byte's. An unpaired "~" keeps its colour to the end of the text.
int TDrawBuffer::MoveCStr(int indent, std::string_view str, TAttrPair attrs) {
  bool high = false;
  int n = 0;
  for (char c : str) {
    if (c == '~') {
      high = !high;
      continue;
    }
    int i = indent + n;
    if (i >= kMaxViewWidth) break;
    if (i >= 0) {
      data_[static_cast<size_t>(i)].ch = static_cast<uint8_t>(c);
      uint8_t a = static_cast<uint8_t>(high ? attrs >> 8 : attrs & 0xFF);
      if (a != 0) data_[static_cast<size_t>(i)].attr = a;
    }
    ++n;
  }
  return n;
}

void TDrawBuffer::MoveBuf(int indent, const TScreenCell* src, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= kMaxViewWidth) break;
    if (i >= 0) data_[static_cast<size_t>(i)] = src[k];
  }
}

void TDrawBuffer::MoveBuf(int indent, const void* chars, uint8_t attr, int count) {
  const auto* s = static_cast<const uint8_t*>(chars);
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= kMaxViewWidth) break;
    if (i < 0) continue;
    data_[static_cast<size_t>(i)].ch = s[k];
    if (attr != 0) data_[static_cast<size_t>(i)].attr = attr;
  }
}

void TDrawBuffer::PutChar(int indent, char c) {
  if (indent >= 0 && indent < kMaxViewWidth) data_[static_cast<size_t>(indent)].ch = static_cast<uint8_t>(c);
}

// Stores attribute 0 as it is, unlike the calls that take it as "keep the colour".
void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
  if (indent >= 0 && indent < kMaxViewWidth) data_[static_cast<size_t>(indent)].attr = attr;
}

}  // namespace tv
