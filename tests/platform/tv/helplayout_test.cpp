#include <gtest/gtest.h>

#include "platform/tv/helplayout.h"

namespace tv {
namespace {

TEST(HelpLayout, WrapsAtBlanksAndPlacesReferences) {
  THelpTopic t;
  t.paragraphs = {{true, "The quick brown fox jumps over the lazy dog"}, {false, "  literal line that is long"}};
  // "brown fox" crosses no line break at width 16; "over the" does.
  t.crossRefs = {{0, 0, 26, 8}, {0, 0, 10, 9}};
  THelpLayout l = LayoutHelpTopic(t, 16);
  EXPECT_EQ(l.lines, (std::vector<std::string>{"The quick brown", "fox jumps over", "the lazy dog", "  literal line t"}));
  ASSERT_EQ(l.refs.size(), 4u);
  // Reading order: "brown fox" (ref 1) first, split over lines 0 and 1.
  EXPECT_EQ(l.refs[0].ref, 1u);
  EXPECT_EQ((std::vector<int>{l.refs[0].line, l.refs[0].column, l.refs[0].length}), (std::vector<int>{0, 10, 5}));
  EXPECT_EQ((std::vector<int>{l.refs[1].line, l.refs[1].column, l.refs[1].length}), (std::vector<int>{1, 0, 3}));
  EXPECT_EQ(l.refs[2].ref, 0u);
  EXPECT_EQ((std::vector<int>{l.refs[2].line, l.refs[2].column, l.refs[2].length}), (std::vector<int>{1, 10, 4}));
  EXPECT_EQ((std::vector<int>{l.refs[3].line, l.refs[3].column, l.refs[3].length}), (std::vector<int>{2, 0, 3}));
}

TEST(HelpLayout, LongWordsAreCutAndTinyWidthsTerminate) {
  THelpTopic t;
  t.paragraphs = {{true, "abcdefghij kl"}, {true, ""}};
  EXPECT_EQ(LayoutHelpTopic(t, 4).lines, (std::vector<std::string>{"abcd", "efgh", "ij", "kl", ""}));
  EXPECT_EQ(LayoutHelpTopic(t, 0).lines.size(), 13u);  // width 0 is treated as 1: one character a line, blank skipped
}

}  // namespace
}  // namespace tv
