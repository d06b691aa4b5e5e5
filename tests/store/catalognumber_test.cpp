/*
 * Checks that catalog numbers and their five-character field texts convert into each other, and
 * that neither direction accepts what it can't express.
 */
#include <gtest/gtest.h>

#include "store/catalognumber.h"

namespace {

TEST(CatalogNumber, FieldTextsAtTheEdgesOfEachForm) {
  struct TCase {
    long number;
    const char* text;
  };
  const TCase cases[] = {
      {0, "00000"},     {5, "00005"},     {7530, "07530"},  {99999, "99999"}, {100000, "A0000"}, {179999, "H9999"},
      {180000, "J0000"},  // I is skipped
      {229999, "N9999"}, {230000, "P0000"},  // O is skipped
      {339999, "Z9999"}, {340000, kCatalogMarker}, {999999999, kCatalogMarker},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(CatalogText(c.number), std::string(c.text));
    // Larger numbers share one marker text, so they can't be read back.
    if (c.number <= kMaxAlpha5Catalog) {
      EXPECT_EQ(CatalogNumber(c.text), c.number);
    }
  }
  EXPECT_FALSE(CatalogText(-1));
  EXPECT_FALSE(CatalogText(kMaxCatalog + 1));
}

TEST(CatalogNumber, TextsThatNameNoNumber) {
  for (const char* text : {"", "     ", kCatalogMarker, "I0000", "O1234", "A000", "AA000", "1A000", "123456", "-1234",
                           "A-123"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(CatalogNumber(text));
  }
  EXPECT_TRUE(IsCatalogMarker(kCatalogMarker));
  EXPECT_FALSE(IsCatalogMarker("Z9999"));
  // Fields as the record and the two-line columns hold them.
  EXPECT_EQ(CatalogNumber("  123"), 123);
  EXPECT_EQ(CatalogNumber("00005"), 5);
  // Lower case counts too: b is 11, giving 11 * 10000 + 1234.
  EXPECT_EQ(CatalogNumber("b1234"), 111234);
}

}  // namespace
