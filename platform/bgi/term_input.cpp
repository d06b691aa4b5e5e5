#include "platform/bgi/term_input.h"

#include "platform/dos/cp437.h"

namespace bgi::detail {
namespace {

constexpr char kEsc = 0x1B;
// No key or reply we read is longer; a longer sequence (a hostile terminal's
// reply of millions of digits) is dropped, so each byte is looked at once.
constexpr std::size_t kLongestSequence = 64;

// PC scan codes of the letter keys, for Alt+letter.
constexpr std::uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                          49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The two bytes must stay next to each other in the queue, as the 0 announces the scan code.
void Extended(std::uint8_t scan, std::deque<std::uint8_t>& keys) {
  keys.push_back(0);
  keys.push_back(scan);
}

// The xterm modifier parameter is 1 + (Shift 1 | Alt 2 | Ctrl 4).
struct TMods {
  bool shift, alt, ctrl;
};
// Parameter 6 gives 5, so Shift and Ctrl. Both 0 and 1 mean no modifier.
TMods ModsOf(int param) {
  int m = param > 1 ? param - 1 : 0;
  return {(m & 1) != 0, (m & 2) != 0, (m & 4) != 0};
}

// F1..F10 (index 0..9) as the window backend gives them.
void FunctionKey(int index, TMods m, std::deque<std::uint8_t>& keys) {
  if (index < 0 || index > 9) return;
  // Alt wins over Ctrl, and Ctrl over Shift.
  std::uint8_t base = m.alt ? 104 : m.ctrl ? 94 : m.shift ? 84 : 59;
  Extended(static_cast<std::uint8_t>(base + index), keys);
}

// Cursor keys by the letter or number the terminal names them with.
enum class TNav { Up, Down, Right, Left, Home, End, PgUp, PgDn, Ins, Del };
// Only Ctrl changes a code here, and not for Up, Down, Ins or Del; Shift and Alt leave the plain
// key.
void NavKey(TNav key, TMods m, std::deque<std::uint8_t>& keys) {
  switch (key) {
    case TNav::Up: Extended(72, keys); break;
    case TNav::Down: Extended(80, keys); break;
    case TNav::Right: Extended(m.ctrl ? 116 : 77, keys); break;
    case TNav::Left: Extended(m.ctrl ? 115 : 75, keys); break;
    case TNav::Home: Extended(m.ctrl ? 119 : 71, keys); break;
    case TNav::End: Extended(m.ctrl ? 117 : 79, keys); break;
    case TNav::PgUp: Extended(m.ctrl ? 132 : 73, keys); break;
    case TNav::PgDn: Extended(m.ctrl ? 118 : 81, keys); break;
    case TNav::Ins: Extended(82, keys); break;
    case TNav::Del: Extended(83, keys); break;
  }
}

// Letters ending CSI and SS3 sequences of the cursor and F1..F4 keys.
bool LetterKey(char final, TMods m, std::deque<std::uint8_t>& keys) {
  switch (final) {
    case 'A': NavKey(TNav::Up, m, keys); return true;
    case 'B': NavKey(TNav::Down, m, keys); return true;
    case 'C': NavKey(TNav::Right, m, keys); return true;
    case 'D': NavKey(TNav::Left, m, keys); return true;
    case 'H': NavKey(TNav::Home, m, keys); return true;
    case 'F': NavKey(TNav::End, m, keys); return true;
    // F1 to F4 end in P to S, so the distance from 'P' is the index.
    case 'P': case 'Q': case 'R': case 'S': FunctionKey(final - 'P', m, keys); return true;
    default: return false;
  }
}

// "CSI n ~" keys.
void TildeKey(int n, TMods m, std::deque<std::uint8_t>& keys) {
  switch (n) {
    case 1: case 7: NavKey(TNav::Home, m, keys); return;
    case 2: NavKey(TNav::Ins, m, keys); return;
    case 3: NavKey(TNav::Del, m, keys); return;
    case 4: case 8: NavKey(TNav::End, m, keys); return;
    case 5: NavKey(TNav::PgUp, m, keys); return;
    case 6: NavKey(TNav::PgDn, m, keys); return;
    default: break;
  }
  // The numbering skips 16: 11-15 are F1-F5 and 17-21 are F6-F10, so 17 becomes index 5.
  if (n >= 11 && n <= 15) FunctionKey(n - 11, m, keys);
  else if (n >= 17 && n <= 21) FunctionKey(n - 12, m, keys);
}

// Takes the byte that followed an Escape. Both letter cases give the same scan code, and control
// characters add no key.
void AltKey(unsigned char c, std::deque<std::uint8_t>& keys) {
  if (c >= 'a' && c <= 'z') Extended(kLetterScan[c - 'a'], keys);
  else if (c >= 'A' && c <= 'Z') Extended(kLetterScan[c - 'A'], keys);
  else if (c >= '1' && c <= '9') Extended(static_cast<std::uint8_t>(120 + (c - '1')), keys);
  else if (c == '0') Extended(129, keys);
  else if (c >= 0x20 && c < 0x7F) keys.push_back(c);  // no Alt code: the key itself
}

}  // namespace

void TTermInput::Feed(const char* bytes, std::size_t n, std::deque<std::uint8_t>& keys) {
  held_.append(bytes, n);
  while (!held_.empty()) {
    if (discarding_) {
      std::size_t k = 0;
      while (k < held_.size() && static_cast<unsigned char>(held_[k]) >= 0x20 &&
             static_cast<unsigned char>(held_[k]) <= 0x3F)
        ++k;
      if (k < held_.size()) {
        discarding_ = false;
        const auto end = static_cast<unsigned char>(held_[k]);
        if (end >= 0x40 && end <= 0x7E) ++k;  // its final byte goes with it
      }
      held_.erase(0, k);
      continue;
    }
    std::size_t used = TakeOne(keys);
    if (used == 0) break;
    held_.erase(0, used);
  }
}

// For when no more bytes are expected: a lone Escape becomes the Escape key, and any longer
// unfinished sequence is dropped.
void TTermInput::Expire(std::deque<std::uint8_t>& keys) {
  if (held_ == std::string(1, kEsc)) keys.push_back(27);
  held_.clear();
}

// Needs at least one byte in held_, which Feed's loop ensures.
std::size_t TTermInput::TakeOne(std::deque<std::uint8_t>& keys) {
  const auto c = static_cast<unsigned char>(held_[0]);
  if (c == kEsc) {
    if (held_.size() < 2) return 0;
    const auto c2 = static_cast<unsigned char>(held_[1]);
    if (c2 == '[') return TakeCsi(keys);
    if (c2 == 'O') {
      if (held_.size() < 3) return 0;
      if (held_[2] == 'M') keys.push_back(13);  // keypad Enter
      else LetterKey(held_[2], {}, keys);
      return 3;
    }
    // The first Escape is a key by itself; the second stays in held_, since it may begin a
    // sequence of its own.
    if (c2 == kEsc) {
      keys.push_back(27);
      return 1;
    }
    AltKey(c2, keys);
    return 2;
  }
  if (c >= 0x80) return TakeUtf8(keys);
  keys.push_back(c == 0x7F ? 8 : c);  // Backspace sends DEL on most terminals
  return 1;
}

std::size_t TTermInput::TakeCsi(std::deque<std::uint8_t>& keys) {
  // The Linux console's F1..F5: ESC [ [ A..E.
  if (held_.size() >= 3 && held_[2] == '[') {
    if (held_.size() < 4) return 0;
    if (held_[3] >= 'A' && held_[3] <= 'E') FunctionKey(held_[3] - 'A', {}, keys);
    return 4;
  }
  std::size_t i = 2;
  char marker = 0;
  if (i < held_.size() && (held_[i] == '?' || held_[i] == '>' || held_[i] == '<' || held_[i] == '=')) marker = held_[i++];
  std::vector<int> params;
  int value = -1;
  for (; i < held_.size() && i < kLongestSequence; ++i) {
    const auto b = static_cast<unsigned char>(held_[i]);
    if (b >= '0' && b <= '9') {
      value = (value < 0 ? 0 : value * 10) + (b - '0');
      if (value > 100000) value = 100000;
    } else if (b == ';' || b == ':') {
      params.push_back(value < 0 ? 0 : value);
      value = -1;
    } else if (b >= 0x20 && b <= 0x3F) {
      continue;  // intermediates and other parameter bytes carry nothing we use
    } else {
      break;
    }
  }
  if (i >= kLongestSequence) {
    discarding_ = true;
    return i;
  }
  if (i == held_.size()) return 0;
  const auto final = static_cast<unsigned char>(held_[i]);
  const std::size_t used = i + 1;
  // A control character inside means the sequence was cut off: drop what
  // was read of it and decode the rest afresh.
  if (final < 0x40 || final > 0x7E) return i;
  params.push_back(value < 0 ? 0 : value);
  auto param = [&](std::size_t k, int fallback) {
    return k < params.size() && params[k] > 0 ? params[k] : fallback;
  };
  if (marker == '?' && final == 'c') {
    attributesSeen = true;
    attributes = params;
    return used;
  }
  if (marker == '?' && final == 'S' && params.size() >= 4 && params[0] == 2 && params[1] == 0) {
    graphicsWidth = params[2];
    graphicsHeight = params[3];
    return used;
  }
  if (marker) return used;  // other reports (mouse, modes) mean nothing here
  if (final == 't') {
    if (params[0] == 6) {
      cellHeight = param(1, 0);
      cellWidth = param(2, 0);
    } else if (params[0] == 4) {
      areaHeight = param(1, 0);
      areaWidth = param(2, 0);
    }
    return used;
  }
  if (final == '~') {
    TildeKey(params[0], ModsOf(param(1, 1)), keys);
    return used;
  }
  if (final == 'Z') {
    Extended(15, keys);  // Shift+Tab
    return used;
  }
  LetterKey(static_cast<char>(final), ModsOf(param(1, 1)), keys);
  return used;
}

std::size_t TTermInput::TakeUtf8(std::deque<std::uint8_t>& keys) {
  const auto c = static_cast<unsigned char>(held_[0]);
  std::size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
  if (n == 1) return 1;  // a stray continuation byte
  if (held_.size() < n) return 0;
  // Keeps the lead byte's data bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t ch = c & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(held_[k]);
    // The byte at k is not consumed, so it is decoded as the start of something new.
    if ((b & 0xC0) != 0x80) return k;  // broken: drop the lead, read on
    ch = (ch << 6) | (b & 0x3F);
  }
  // A character with no positive code is consumed without adding a key.
  int code = ch >= 0x20 ? dos::UnicodeToCp437(ch) : -1;
  if (code > 0) keys.push_back(static_cast<std::uint8_t>(code));
  return n;
}

}  // namespace bgi::detail
