/*
 * Feeds raw terminal bytes to TTermInput and compares the keystrokes that come out with PC codes.
 * The decoder keeps an unfinished sequence between calls, so the tests cut sequences into pieces,
 * let a wait run out with Expire, and check with Pending that nothing is left over. Replies of the
 * terminal travel in the same stream: they must end up in the decoder's fields and not among the
 * keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/bgi/term_input.h"

using bgi::detail::TTermInput;

namespace {

std::string Ext(int scan) { return std::string(1, '\0') + char(scan); }

// The key queue is new at each call while the decoder is the caller's, so the result holds what
// these bytes completed, including a sequence begun in an earlier call.
std::string Decode(TTermInput& in, const std::string& bytes) {
  std::deque<std::uint8_t> keys;
  in.Feed(bytes.data(), bytes.size(), keys);
  return std::string(keys.begin(), keys.end());
}

}  // namespace

TEST(TerminalInput, GivesThePcKeystrokesOfTheWindowBackend) {
  struct Case {
    const char* name;
    std::string bytes, keys;
  };
  // A second parameter gives the modifiers as one plus a sum, with Shift 1, Alt 2 and Ctrl 4. In
  // Alt+F9 the 3 is 1 + 2, and the code is 104 + 8 = 112. An octal escape ends after three digits,
  // so "\0331" is Esc and then the digit 1.
  const Case cases[] = {
      {"digit", "7", "7"},
      {"Enter", "\r", "\r"},
      {"Backspace as DEL", "\x7f", "\b"},
      {"Tab", "\t", "\t"},
      {"Ctrl+R", "\x12", "\x12"},
      {"Up", "\033[A", Ext(72)},
      {"Down, application mode", "\033OB", Ext(80)},
      {"Right", "\033[C", Ext(77)},
      {"Left", "\033[D", Ext(75)},
      {"Ctrl+Left", "\033[1;5D", Ext(115)},
      {"Ctrl+Right", "\033[1;5C", Ext(116)},
      {"Home", "\033[H", Ext(71)},
      {"End as 4~", "\033[4~", Ext(79)},
      {"PgUp", "\033[5~", Ext(73)},
      {"Ctrl+PgDn", "\033[6;5~", Ext(118)},
      {"Ins", "\033[2~", Ext(82)},
      {"Del", "\033[3~", Ext(83)},
      {"F1", "\033OP", Ext(59)},
      {"F2", "\033OQ", Ext(60)},
      {"F4 as CSI", "\033[1;1S", Ext(62)},
      {"F5", "\033[15~", Ext(63)},
      {"F10", "\033[21~", Ext(68)},
      {"Shift+F1", "\033[1;2P", Ext(84)},
      {"Ctrl+F3", "\033[1;5R", Ext(96)},
      {"Alt+F9", "\033[20;3~", Ext(112)},
      {"Linux console F3", "\033[[C", Ext(61)},
      {"Shift+Tab", "\033[Z", Ext(15)},
      {"Alt+X", "\033x", Ext(45)},
      {"Alt+1", "\0331", Ext(120)},
      {"keypad Enter", "\033OM", "\r"},
      {"UTF-8 e acute", "\xC3\xA9", "\x82"},
      {"unknown CSI dropped, keys around kept", "a\033[200~b", "ab"},
      {"F12 has no PC code", "\033[24~", ""},
      {"mouse report dropped", "\033[<0;10;5M", ""},
  };
  for (const Case& c : cases) {
    // A new decoder for each case, so that a sequence left open in one cannot change the next.
    TTermInput in;
    EXPECT_EQ(Decode(in, c.bytes), c.keys) << c.name;
    EXPECT_FALSE(in.Pending()) << c.name;
  }
}

TEST(TerminalInput, SequencesSplitAcrossReadsAndALoneEsc) {
  TTermInput in;
  EXPECT_EQ(Decode(in, "\033"), "");
  // An Esc may be a key or the start of a sequence, so it is held back until more bytes or Expire
  // decide.
  EXPECT_TRUE(in.Pending());
  EXPECT_EQ(Decode(in, "[1"), "");
  EXPECT_EQ(Decode(in, "5~9"), Ext(63) + "9");
  EXPECT_EQ(Decode(in, "\xC3"), "");
  EXPECT_EQ(Decode(in, "\xA9"), "\x82");

  // Nothing follows the Esc within the wait: it is the key.
  std::deque<std::uint8_t> keys;
  EXPECT_EQ(Decode(in, "\033"), "");
  in.Expire(keys);
  EXPECT_EQ(std::string(keys.begin(), keys.end()), "\x1b");
  EXPECT_FALSE(in.Pending());
  // Two Escs typed at once are two keys; an unfinished sequence is dropped.
  EXPECT_EQ(Decode(in, "\033\033"), "\x1b");
  keys.clear();
  in.Expire(keys);
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(Decode(in, "\033[1;"), "");
  keys.clear();
  in.Expire(keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(Decode(in, "q"), "q");
}

TEST(TerminalInput, TakesTheTerminalsRepliesOutOfTheKeys) {
  TTermInput in;
  // The digits around the replies must come out as typed. The two replies ending in t give height
  // before width, the one ending in S gives width first.
  EXPECT_EQ(Decode(in, "1\033[6;20;10t2\033[4;480;800t\033[?2;0;1000;900S\033[?62;4;9;22c3"), "123");
  EXPECT_EQ(in.graphicsWidth, 1000);
  EXPECT_EQ(in.graphicsHeight, 900);
  EXPECT_TRUE(in.attributesSeen);
  EXPECT_EQ(in.attributes, (std::vector<int>{62, 4, 9, 22}));
  EXPECT_EQ(in.cellHeight, 20);
  EXPECT_EQ(in.cellWidth, 10);
  EXPECT_EQ(in.areaHeight, 480);
  EXPECT_EQ(in.areaWidth, 800);
}

// A reply longer than any of ours, however it is cut into reads, is dropped
// whole: it sets nothing, and what follows it decodes as ever.
TEST(TerminalInput, AnOverlongReplyIsDroppedWhole) {
  // Its tail looks like a sixel attribute and its digits like typed keys, so a decoder that gave
  // up midway would show it in attributesSeen or in the keys.
  const std::string reply = "\033[?" + std::string(3000000, '4') + ";4c";
  // Byte by byte, in small blocks and in one piece, so the reply's 3000006 bytes meet the
  // decoder's limit at different points of a read.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{256}, reply.size()}) {
    SCOPED_TRACE(chunk);
    TTermInput in;
    std::string keys;
    for (std::size_t at = 0; at < reply.size(); at += chunk) keys += Decode(in, reply.substr(at, chunk));
    keys += Decode(in, "x\033[A");
    EXPECT_EQ(keys, "x" + Ext(72));
    EXPECT_FALSE(in.attributesSeen);
    EXPECT_FALSE(in.Pending());
  }
}
