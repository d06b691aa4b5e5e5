/*
 * Pins the menu, status line and hint tables to literal copies, so changing a command, help
 * context, key or text means changing it here too. The menus are checked twice: as a flat list
 * looked up by command, and as a tree rendered into one string. The help context ties the tables
 * together, since it leads from a menu entry to its hint. The tests only read the tables and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

#include "app/commands.h"
#include "app/hints.h"
#include "app/menu_table.h"

namespace {

struct TItemCase {
  uint16_t command;
  const char* text;
  uint16_t helpCtx;
  // Zero means the entry has no key. F2 to F9 run from 0x3C00 to 0x4300 in steps of 0x100.
  uint16_t key;
  const char* label;
};

// Every command of the menus with its entry, help context and key.
const TItemCase kItems[] = {
    {10, "~A~bout", 76, 0, ""},
    {1100, "~N~ew", 82, 0, ""},
    {800, "~O~pen", 83, 0, ""},
    {1300, "~S~ave", 84, 0, ""},
    {1400, "Save ~A~s", 85, 0, ""},
    {1520, "From ~N~ORAD", 88, 0, ""},
    {1530, "From ~A~MSAT", 89, 0, ""},
    {1500, "From ~O~WT 1.x/2.x", 90, 0, ""},
    {1540, "From ~O~WT 1.x/2.x", 92, 0, ""},
    {1550, "From ~S~ite File", 111, 0, ""},  // its own context, not the general one
    {1560, "From O~M~M", 108, 0, ""},
    {1570, "From ~I~nternet", 109, 0, ""},
    {1580, "~T~ransmitters", 112, 0, ""},
    {1, "E~x~it", 93, 0x2D00, ""},
    {2100, "Sa~t~ellites", 94, 0x3F00, "F5"},
    {2200, "S~i~tes", 95, 0x4000, "F6"},
    {2600, "Graphics ~C~olors", 96, 0x4100, "F7"},
    {8100, "Te~x~t Colors", 97, 0x4200, "F8"},
    {3100, "~T~rack (Graphics)", 99, 0x3C00, "F2"},
    {3150, "T~r~ack (Text)", 100, 0x3D00, "F3"},
    {3300, "~S~can (Text)", 101, 0x3E00, "F4"},
    {3500, "~C~atalog", 113, 0, ""},
    {3350, "~N~ext Passes", 114, 0, ""},
    {2800, "~S~ystem Config", 102, 0x4300, "F9"},
    {1600, "~P~age Setup", 103, 0, ""},
    {1700, "Se~l~ect Printer", 104, 0, ""},
    {1800, "Printer ~C~odes", 105, 0, ""},
    {1900, "Orbit ~M~odel", 106, 0, ""},
    {3400, "~R~adio and Rotator", 107, 0, ""},
};

TEST(MenuTable, EveryCommandHasItsEntryContextAndKey) {
  for (const auto& c : kItems) {
    SCOPED_TRACE(c.command);
    const TMenuSpec* m = FindMenuItem(c.command);
    // ASSERT, because the lines below dereference m; the trace above tells which command was
    // missing.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text, c.text);
    EXPECT_EQ(m->helpCtx, c.helpCtx);
    EXPECT_EQ(m->keyCode, c.key);
    EXPECT_EQ(m->keyLabel, c.label);
  }
  // The loop can't notice an entry that kItems lacks. The commands in kItems are all different, so
  // equal counts mean there is no extra one.
  EXPECT_EQ(MenuItems().size(), std::size(kItems));
}

// Renders the tree as one line per entry so its shape is compared at once.
void Render(const std::vector<TMenuSpec>& items, int depth, std::string& out) {
  // Appends depth first, so a submenu's entries follow its own line, two blanks further in per
  // level. Rules are handled first and show neither text nor context.
  for (const auto& m : items) {
    out += std::string(depth * 2, ' ');
    if (m.kind == TMenuSpec::TKind::Rule) {
      out += "-\n";
      continue;
    }
    out += m.text + " [" + std::to_string(m.helpCtx) + "]\n";
    if (m.kind == TMenuSpec::TKind::Submenu) Render(m.items, depth + 1, out);
  }
}

TEST(MenuTable, TreeHasTheSubmenusRulesAndOrder) {
  std::string s;
  Render(MenuTree(), 0, s);
  // Submenu titles and their contexts, such as Import with 86, are pinned only here; kItems lists
  // commands alone.
  EXPECT_EQ(s,
            "\xF0 [76]\n"
            "  ~A~bout [76]\n"
            "~F~ile [78]\n"
            "  ~N~ew [82]\n  ~O~pen [83]\n  ~S~ave [84]\n  Save ~A~s [85]\n  -\n"
            "  ~I~mport [86]\n"
            "    ~S~atellites [87]\n"
            "      From ~N~ORAD [88]\n      From ~A~MSAT [89]\n      From ~O~WT 1.x/2.x [90]\n"
            "      From O~M~M [108]\n      From ~I~nternet [109]\n      ~T~ransmitters [112]\n"
            "    S~i~tes [91]\n"
            "      From ~O~WT 1.x/2.x [92]\n      From ~S~ite File [111]\n"
            "  -\n  E~x~it [93]\n"
            "~E~dit [79]\n"
            "  Sa~t~ellites [94]\n  S~i~tes [95]\n  Graphics ~C~olors [96]\n  Te~x~t Colors [97]\n"
            "~V~iew [80]\n"
            "  ~T~rack (Graphics) [99]\n  T~r~ack (Text) [100]\n  ~S~can (Text) [101]\n  ~C~atalog [113]\n  ~N~ext Passes [114]\n"
            "~O~ptions [81]\n"
            "  ~S~ystem Config [102]\n  Orbit ~M~odel [106]\n  -\n  ~P~age Setup [103]\n  Se~l~ect Printer [104]\n"
            "  Printer ~C~odes [105]\n"
            "  -\n  ~R~adio and Rotator [107]\n");
}

TEST(MenuTable, HotLettersAreUniqueWithinEachMenu) {
  // A std::function, since the lambda calls itself by name to go down into submenus.
  std::function<void(const std::vector<TMenuSpec>&)> check = [&](const std::vector<TMenuSpec>& items) {
    // A new set for each menu: a letter may come back in another one, as O does in both import
    // submenus.
    std::set<char> letters;
    for (const auto& m : items) {
      if (m.kind == TMenuSpec::TKind::Rule) continue;
      auto p = m.text.find('~');
      // The first menu's title has no tilde and so no hot letter.
      if (p != std::string::npos) {
        // Upper case makes ~s~ and ~S~ clash. The cast matters because toupper is undefined for
        // negative char values.
        char c = static_cast<char>(toupper(static_cast<unsigned char>(m.text[p + 1])));
        EXPECT_TRUE(letters.insert(c).second) << m.text;
      }
      if (m.kind == TMenuSpec::TKind::Submenu) check(m.items);
    }
  };
  check(MenuTree());
}

TEST(StatusKeys, HelpExitAndTwoSilentKeys) {
  const auto& k = StatusKeys();
  // The size must hold before the entries are indexed.
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].text, "~F1~ Help");
  EXPECT_EQ(k[0].command, 9);
  EXPECT_EQ(k[1].text, "~Alt-X~ Exit");
  EXPECT_EQ(k[1].command, 1);
  EXPECT_EQ(k[2].text, "");
  EXPECT_EQ(k[2].keyCode, 0x6A00);  // Alt-F3
  EXPECT_EQ(k[2].command, 4);
  EXPECT_EQ(k[3].text, "");
  EXPECT_EQ(k[3].keyCode, 0x4400);  // F10
  EXPECT_EQ(k[3].command, 3);
}

TEST(Hints, PaddedTo56ExceptTheTwoOddOnes) {
  struct {
    uint16_t ctx;
    const char* text;
    // The whole length with padding. Text 20 has 60 characters and gets no blanks; text 21 has 41
    // and gets 14.
    size_t width;
  } cases[] = {
      {3, "Format dates in MM/DD/YY format", 56},
      {6, "Enter/Select the the program data path", 56},
      {14, " Select Output Destination", 56},
      {20, "The filename you selected is reserved for use by the program", 60},
      {21, "Can't print! Some kind of problem exists.", 55},
      {53, "The number you entered must be between the numbers shown", 56},
      {76, "OrbWatch Version 3.0", 56},
      {84, " Save current parameter set", 56},
      {105, "Edit printer codes", 56},
      {106, "Choose the orbit model: Classic or SGP4/SDP4", 56},
      {111, "Import site data from site files", 56},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ctx);
    std::string h = HintText(c.ctx);
    EXPECT_EQ(h.size(), c.width);
    EXPECT_EQ(h.substr(0, strlen(c.text)), c.text);
    // Only blanks may follow the text. When nothing follows, as for context 20, the search starts
    // at the end and also gives npos.
    EXPECT_EQ(h.find_first_not_of(' ', strlen(c.text)), std::string::npos);
  }
}

TEST(Hints, ContextsWithoutEntryShowNothing) {
  // Gaps between used contexts as well as numbers beyond them; the answer is an empty string, not
  // 56 blanks.
  for (uint16_t ctx : {0, 1, 2, 7, 15, 18, 22, 29, 31, 47, 68, 71, 77, 120, 9999}) {
    EXPECT_EQ(HintText(ctx), "") << ctx;
  }
}

TEST(Hints, EveryMenuEntryHasAHint) {
  // Asks the raw lookup, where a missing entry is a null pointer and can be told from an empty
  // text.
  for (const TMenuSpec* m : MenuItems()) EXPECT_NE(RawHintText(m->helpCtx), nullptr) << m->text;
}

}  // namespace
