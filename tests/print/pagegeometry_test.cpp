/*
 * Checks how margins and lengths in inches become whole lines and blanks at the printer's lines
 * and characters per inch. Text lines are what remains of the page after the top and bottom
 * margins, and PageFull compares a line number with that.
 */
#include "print/pagegeometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PageGeometry, DefaultLetterPage) {
  const TPrinterDef def;
  const TPageGeometry g = ComputePageGeometry(def.codes, def.page);
  EXPECT_EQ(g.lpi, 6);
  EXPECT_EQ(g.pageLines, 66);
  EXPECT_EQ(g.topLines, 3);
  EXPECT_EQ(g.bottomLines, 6);
  EXPECT_EQ(g.linesPerPage, 57);
  EXPECT_EQ(g.marginBlanks, 2);  // 0.25 in at 10 cpi is 2.5, halves go to even
  EXPECT_FALSE(PageFull(g, 57));
  EXPECT_TRUE(PageFull(g, 58));
}

TEST(PageGeometry, NarrowChoicesUseTheirOwnFigures) {
  TPrinterDef def;
  def.page.lineSpacing = kNarrow;
  def.page.charWidth = kNarrow;
  def.page.leftMargin = 0.5;
  const TPageGeometry g = ComputePageGeometry(def.codes, def.page);
  EXPECT_EQ(g.lpi, 8);
  EXPECT_EQ(g.cpi, 16);
  EXPECT_EQ(g.pageLines, 88);
  EXPECT_EQ(g.topLines, 4);
  EXPECT_EQ(g.bottomLines, 8);
  EXPECT_EQ(g.linesPerPage, 76);
  EXPECT_EQ(g.marginBlanks, 8);
}

// Halves go to the even neighbour: 3.5 and 4.5 both give 4, and 1.5 gives 2. 5 in at 24 cpi would
// be 120.
TEST(PageGeometry, MarginBlanks) {
  struct {
    double margin;
    int cpi;
    int blanks;
  } const cases[] = {
      {0.25, 10, 2}, {0.35, 10, 4}, {0.45, 10, 4}, {0.0, 10, 0}, {0.15, 10, 2},
      {5.0, 24, 78},  // capped
      {-1.0, 10, 0},
  };
  for (const auto& c : cases) {
    TPrinterDef def;
    def.page.leftMargin = c.margin;
    def.codes.normalCpi = c.cpi;
    SCOPED_TRACE(c.margin);
    EXPECT_EQ(ComputePageGeometry(def.codes, def.page).marginBlanks, c.blanks);
  }
}

// The double nearest 4.35 lies just below it, so its exact product with 20 is under 87. That must
// still count as 87, while 5.94 drops to 5.
TEST(PageGeometry, TypedFractionsAreNotLostToRounding) {
  EXPECT_EQ(TruncLines(4.35, 20), 87);
  EXPECT_EQ(TruncLines(0.7, 10), 7);
  EXPECT_EQ(TruncLines(0.99, 6), 5);
}

TEST(PageGeometry, LongPagesAreNotWrappedToAByte) {
  TPrinterDef def;
  def.page.pageLength = 17;
  def.page.topMargin = 0;
  def.page.bottomMargin = 0;
  def.codes.normalLpi = 24;
  const TPageGeometry g = ComputePageGeometry(def.codes, def.page);
  EXPECT_EQ(g.linesPerPage, 408);
  EXPECT_FALSE(PageFull(g, 300));
}

// Converting NaN or infinity to int is undefined in C++, so such figures must become 0 first.
TEST(PageGeometry, DamagedFiguresStayFinite) {
  TPrinterDef def;
  def.page.pageLength = std::numeric_limits<double>::quiet_NaN();
  def.page.leftMargin = std::numeric_limits<double>::infinity();
  const TPageGeometry g = ComputePageGeometry(def.codes, def.page);
  EXPECT_EQ(g.pageLines, 0);
  EXPECT_EQ(g.marginBlanks, 0);
}

}  // namespace
