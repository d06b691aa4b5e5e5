/*
 * Checks which typed characters FilterPasses lets through for the ready-made real and long sets,
 * then what a set built by hand contains.
 */
#include "common/charset.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
  const TCharSet* set;
  unsigned char ch;
  bool passes;
};

TEST(CharFilter, TypedCharactersPassOnlyWhenAccepted) {
  const TCharSet* real = &RealInputChars();
  const TCharSet* lng = &LongInputChars();
  const FilterCase cases[] = {
      {real, '5', true},  {real, '-', true},  {real, '.', true},  {real, 'e', false},
      {real, 'E', false}, {real, '+', false}, {real, ' ', false}, {real, 0xE9, false},
      {real, 25, false},  // Ctrl-Y is a character too
      {lng, '.', false},  {lng, '0', true},   {lng, '9', true},   {lng, 'a', false},
      // The dialog keys and extended keys always pass.
      {lng, 0, true},     {lng, 8, true},     {lng, 9, true},     {lng, 13, true},
      {lng, 27, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterPasses(*c.set, c.ch), c.passes) << "char " << int(c.ch);
}

TEST(CharFilter, SetHoldsHighBytes) {
  TCharSet set;
  // AddRange takes in both ends, so 200 and 255 are members and 199 is not. It returns the set,
  // which lets Add follow in the same statement.
  set.AddRange(200, 255).Add("a");
  EXPECT_TRUE(set.Contains(255));
  EXPECT_TRUE(set.Contains(200));
  EXPECT_FALSE(set.Contains(199));
  EXPECT_TRUE(set.Contains('a'));
  EXPECT_FALSE(set.Contains('b'));
}

}  // namespace
