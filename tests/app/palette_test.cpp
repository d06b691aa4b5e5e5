/*
 * Checks the application palette, the table that names its entries for the colour dialog, and the
 * colors.def form in which it is stored. TrackAppPalette puts 63 standard entries first and then
 * the eight help colours twice, 79 in all. Encoding and decoding are tested in memory first, then
 * through a real file in a scratch folder. A damaged file has to give no palette at all, never a
 * partly read one.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/app_palette.h"
#include "app/colors_def.h"

namespace {

// Entry i holds the value i, so an entry moved or lost in copying shows up.
std::string Standard() {
  std::string s;
  for (int i = 1; i <= 63; ++i) s += static_cast<char>(i);
  return s;
}

TEST(AppPalette, StandardThenHelpColoursTwice) {
  std::string p = TrackAppPalette(Standard(), 0);
  ASSERT_EQ(p.size(), 79u);
  EXPECT_EQ(p.substr(0, 63), Standard());
  EXPECT_EQ(p.substr(63, 8), std::string("\x37\x3F\x3A\x13\x13\x30\x3E\x1E"));
  EXPECT_EQ(p.substr(71, 8), p.substr(63, 8));
  // Modes 1 and 2 share one set of help colours, different from that of mode 0.
  for (int mode : {1, 2}) {
    std::string q = TrackAppPalette(Standard(), mode);
    EXPECT_EQ(q.substr(63, 8), std::string("\x07\x0F\x07\x70\x70\x07\x0F\x70"));
    EXPECT_EQ(q.substr(71, 8), q.substr(63, 8));
  }
}

TEST(TextColorGroups, GroupsItemsAndEntries) {
  const auto& g = TextColorGroups();
  ASSERT_EQ(g.size(), 4u);
  EXPECT_STREQ(g[0].name, "Background");
  EXPECT_STREQ(g[1].name, "Menus");
  EXPECT_STREQ(g[2].name, "Dialogs");
  EXPECT_STREQ(g[3].name, "Help Window");
  EXPECT_EQ(g[0].items.size(), 1u);
  EXPECT_EQ(g[1].items.size(), 6u);
  EXPECT_EQ(g[2].items.size(), 29u);
  EXPECT_EQ(g[3].items.size(), 8u);
  // Entries run without gaps inside each group: 1, 2..7, 33..61, 64..71.
  uint8_t first[] = {1, 2, 33, 64};
  // The index counts from 1: item 28 of Dialogs is 33 + 28 = 61, and Help Window starts at 64,
  // which is p[63] in the palette string.
  for (size_t i = 0; i < g.size(); ++i)
    for (size_t k = 0; k < g[i].items.size(); ++k) EXPECT_EQ(g[i].items[k].index, first[i] + k) << g[i].items[k].name;
  EXPECT_STREQ(g[1].items[4].name, "Selected disabled");
  EXPECT_STREQ(g[2].items[0].name, "Frame/background");
  EXPECT_STREQ(g[2].items[28].name, "Information pane");
  EXPECT_STREQ(g[3].items[5].name, "Normal Text");
}

TEST(ColorsDef, RoundTrip) {
  std::string p = TrackAppPalette(Standard(), 0);
  // One entry is changed so that the palette read back cannot be mistaken for the standard one.
  p[0] = '\x71';
  auto bytes = EncodeColorsDef(p);
  EXPECT_EQ(bytes.size(), 85u);
  EXPECT_EQ(bytes[0], 0xA4);  // 8100 little-endian
  EXPECT_EQ(bytes[1], 0x1F);
  EXPECT_EQ(bytes[2], 79);
  auto back = DecodeColorsDef(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, p);
}

TEST(ColorsDef, DamagedFilesAreRefused) {
  std::string p = TrackAppPalette(Standard(), 0);
  auto good = EncodeColorsDef(p);
  // Apart from the empty and the all-0xFF input, each is a good file with one thing wrong, so a
  // failure points to one check.
  std::vector<std::vector<uint8_t>> bad;
  bad.push_back({});
  bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));  // short
  auto longer = good;
  longer.push_back(0);
  bad.push_back(longer);
  auto key = good;
  key[0] ^= 1;
  bad.push_back(key);
  auto count = good;
  // The count says 78 while the length is still that of 79 entries.
  count[2] = 78;
  bad.push_back(count);
  auto flipped = good;
  flipped[10] ^= 0x40;  // an entry changed without the sum
  bad.push_back(flipped);
  bad.push_back(std::vector<uint8_t>(85, 0xFF));
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(DecodeColorsDef(bad[i]).has_value()) << i;
}

}  // namespace

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/scratch_dir.h"

namespace {

// Runs a test body in a fresh working directory.
class InTempDir : public ::testing::Test {
protected:
  // Made before each test body and removed after it, so no colors.def carries over.
  owttest::TScratchDir scratch_{"owt_colors"};
};

using ColorsDefFile = InTempDir;

TEST_F(ColorsDefFile, MissingThenWrittenThenRead) {
  EXPECT_FALSE(ReadColorsDef().has_value());
  std::string p = TrackAppPalette(std::string(63, '\x1F'), 0);
  ASSERT_EQ(WriteColorsDef(p), 0);
  auto back = ReadColorsDef();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, p);
}

TEST_F(ColorsDefFile, GarbageAndLongerFilesGiveDefaults) {
  std::string p = TrackAppPalette(std::string(63, '\x1F'), 0);
  ASSERT_EQ(WriteColorsDef(p), 0);
  {
    // Everything up to the added byte is still a valid file; the extra length alone must be enough
    // to refuse it.
    std::ofstream out("colors.def", std::ios::app | std::ios::binary);
    out << "x";
  }
  EXPECT_FALSE(ReadColorsDef().has_value());
  {
    // This text is 67 bytes, shorter than the 85 of a real file.
    std::ofstream out("colors.def", std::ios::trunc | std::ios::binary);
    out << "this is not a colour file at all, just text that happens to be here";
  }
  EXPECT_FALSE(ReadColorsDef().has_value());
}

}  // namespace
