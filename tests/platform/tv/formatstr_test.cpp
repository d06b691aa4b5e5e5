/*
 * Checks the printf-like formatter against a table of formats, typed arguments and expected
 * strings.
 */
#include <gtest/gtest.h>

#include "platform/tv/formatstr.h"

namespace tv {
namespace {

TEST(FormatStr, Cases) {
  // Width includes the sign, so -42 in %05d becomes "-0042". A missing argument prints as 0 or as
  // nothing, a surplus one is ignored, and an argument of the other type is still printed by its
  // own value. Unknown, unfinished or absurdly wide directives are copied through unchanged.
  struct Case {
    std::string format;
    std::vector<TFormatArg> args;
    std::string expected;
  } cases[] = {
      {"Number must be from %D to %D.", {int64_t(70), int64_t(99)}, "Number must be from 70 to 99."},
      {"%d", {int64_t(-2147483648LL)}, "-2147483648"},
      {"[%5d|%-5d|%05d]", {int64_t(42), int64_t(42), int64_t(-42)}, "[   42|42   |-0042]"},
      {"%s and %S", {std::string("a"), std::string("b")}, "a and b"},
      {"[%6s][%-6s]", {std::string("abc"), std::string("abc")}, "[   abc][abc   ]"},
      {"%x %X", {int64_t(255), int64_t(4096)}, "FF 1000"},
      {"%c%c", {int64_t('O'), int64_t('K')}, "OK"},
      {"100%% sure", {}, "100% sure"},
      {"missing %d and %s.", {}, "missing 0 and ."},
      {"unknown %q stays", {int64_t(1)}, "unknown %q stays"},
      {"ends with %", {}, "ends with %"},
      {"ends with %-3", {}, "ends with %-3"},
      {"%999999999999d", {int64_t(1)}, "%999999999999d"},
      {"mixed %d", {std::string("text")}, "mixed text"},
      {"mixed %s", {int64_t(7)}, "mixed 7"},
      {"extra %d", {int64_t(1), int64_t(2)}, "extra 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatStr(c.format, c.args), c.expected) << c.format;
}

}  // namespace
}  // namespace tv
