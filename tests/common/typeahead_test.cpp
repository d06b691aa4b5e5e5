#include "common/typeahead.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct List {
  std::vector<std::string> items;
  int focused = 0;
  int searchLen = 0;

  bool Type(unsigned char ch) {
    auto r = TypeAhead([this](int i) { return items[i]; }, static_cast<int>(items.size()),
                       focused, searchLen, ch);
    focused = r.focused;
    searchLen = r.searchLen;
    return r.consumed;
  }
};

TEST(TypeAhead, ExtendsAndShortensTheMatchedPrefix) {
  List list{{"ALPHA", "BETA", "BRAVO"}};
  struct Step {
    unsigned char ch;
    int focused, searchLen;
    bool consumed;
  } steps[] = {
      {'b', 1, 1, true},   // BETA
      {'r', 2, 2, true},   // BRAVO
      {8, 1, 1, true},     // back to "B": BETA again
      {'x', 1, 1, true},   // BX matches nothing, a letter is swallowed
      {'5', 1, 1, false},  // a digit that matches nothing goes to the owner
      {8, 0, 0, true},     // empty search text: the first entry
      {8, 0, 0, false},    // nothing left to take back
      {13, 0, 0, false},   // Enter reaches the dialog
      {' ', 0, 0, true},
  };
  for (const auto& s : steps) {
    bool consumed = list.Type(s.ch);
    EXPECT_EQ(list.focused, s.focused) << "after " << int(s.ch);
    EXPECT_EQ(list.searchLen, s.searchLen) << "after " << int(s.ch);
    EXPECT_EQ(consumed, s.consumed) << "after " << int(s.ch);
  }
}

TEST(TypeAhead, IgnoresLetterCaseAndTakesFirstInListOrder) {
  List list{{"ao-7", "AO-10", "Fo-20"}, 2};
  EXPECT_TRUE(list.Type('A'));
  EXPECT_EQ(list.focused, 0);
  EXPECT_TRUE(list.Type('o'));
  EXPECT_TRUE(list.Type('-'));
  EXPECT_TRUE(list.Type('1'));
  EXPECT_EQ(list.focused, 1);
  EXPECT_EQ(list.searchLen, 4);
}

TEST(TypeAhead, EmptyListAndHighBytesAreHarmless) {
  List empty{{}, -1};
  EXPECT_TRUE(empty.Type('a'));
  EXPECT_EQ(empty.focused, -1);
  EXPECT_FALSE(empty.Type(0xFF));
  List list{{"\xE9t\xE9", "ETE"}};
  EXPECT_TRUE(list.Type(0xE9));
  EXPECT_EQ(list.focused, 0);
  EXPECT_EQ(list.searchLen, 1);
}

}  // namespace
