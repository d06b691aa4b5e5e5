/*
 * Checks the images made from satellite names: CreateNameImages fills a list that SatNames and
 * FindNameImage read and FreeNameImages empties. The list outlives a single call, so tests free it
 * when done. Sizes and pixels are compared with the same text measured and drawn directly.
 */
#include <cstdlib>

#include "graphics/satname.h"
#include "tests/graphics/screen.h"

TEST_F(GraphicsTest, NameImagesHoldTheNameAndLeaveTheStripClear) {
  std::vector<std::string> names = {"NOAA 19", "ISS (ZARYA)"};
  CreateNameImages(names, 7);
  ASSERT_EQ(SatNames().size(), 2u);
  EXPECT_EQ(Inked(0, 0, 639, 479), 0);  // the strip is cleared again
  // TextWidth and TextHeight measure in the current style, so it has to be set before the
  // comparison.
  bgi::SetTextStyle(bgi::kSmallFont, bgi::kHorizDir, 4);
  const TSatLabel* noaa = FindNameImage("NOAA 19");
  ASSERT_NE(noaa, nullptr);
  EXPECT_EQ(noaa->Width, bgi::TextWidth("NOAA 19"));
  EXPECT_EQ(noaa->Height, bgi::TextHeight("NOAA 19"));
  // Both corners belong to an image, so it is one column and one row larger than the text.
  EXPECT_EQ(noaa->ImageSize, bgi::ImageSize(10, 10, 10 + noaa->Width, 10 + noaa->Height));
  EXPECT_EQ(noaa->Image.size(), noaa->ImageSize);
  // Placed, the image shows the name exactly as text drawn there would.
  bgi::PutImage(100, 100, noaa->Image, bgi::XORPut);
  // XOR onto a cleared screen leaves the image's own colours, as 0 ^ 7 = 7.
  auto placed = Snapshot();
  bgi::ClearDevice();
  bgi::SetColor(7);
  bgi::OutTextXY(100, 100, "NOAA 19");
  EXPECT_EQ(Snapshot(), placed);
  FreeNameImages();
  EXPECT_TRUE(SatNames().empty());
}

TEST_F(GraphicsTest, NamesAlikeInElevenCharactersShareTheFirstImage) {
  std::vector<std::string> names = {"COSMOS 2251 DEB", "COSMOS 2251 R/B", "AO-07"};
  CreateNameImages(names, 7);
  EXPECT_EQ(SatNames().size(), 2u);
  const TSatLabel* a = FindNameImage("COSMOS 2251 DEB");
  EXPECT_EQ(a, FindNameImage("COSMOS 2251 R/B"));
  ASSERT_NE(a, nullptr);
  // Eleven characters are kept, so both debris names become this one.
  EXPECT_EQ(a->Name, "COSMOS 2251");
  EXPECT_EQ(FindNameImage("AO-0"), nullptr);
  FreeNameImages();
}

TEST_F(GraphicsTest, NoImageWhenMemoryIsShort) {
  setenv("OWT_MEMAVAIL", "100", 1);
  std::vector<std::string> names = {"NOAA 19"};
  CreateNameImages(names, 7);
  unsetenv("OWT_MEMAVAIL");
  EXPECT_EQ(FindNameImage("NOAA 19"), nullptr);
  EXPECT_EQ(Inked(0, 0, 639, 479), 0);
}
