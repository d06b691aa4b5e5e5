/*
 * Checks saving and loading of the printer definition against a file image built byte by byte.
 * SampleBytes and SampleDef describe the same definition, one as file contents and one as a
 * struct, so a change to either needs the same change in the other. Tests set CurrentPrinterDef,
 * which save and load share, before acting, so that a load which changed nothing would show.
 */
#include "print/printerdef.h"

#include <cstring>
#include <limits>

#include "print/printerdeffile.h"
#include "store/folderwrites.h"
#include "tests/print/printfixture.h"

namespace {

// printer.def laid out by hand from the table: the type number, the codes
// block at 2 and the page setup at 2 + 2322.
class TDefBytes {
public:
  // Zero-filled, so the unused room after each string is expected to be zero in a saved file as
  // well.
  std::string bytes = std::string(kPrinterDefFileSize, '\0');
  TDefBytes() {
    bytes[0] = char(0x89);  // 5001
    bytes[1] = char(0x13);
  }
  // Writes a length byte and then the characters. Nothing checks the room, so a string must fit
  // the 255 characters before the next field.
  void Text(std::size_t codesOffset, const std::string& s) {
    bytes[2 + codesOffset] = char(s.size());
    bytes.replace(2 + codesOffset + 1, s.size(), s);
  }
  // Puts the lowest byte first by shifting, so the image does not depend on the byte order of the
  // machine.
  void Int(std::size_t at, std::int64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
  }
  void CodesInt32(std::size_t codesOffset, std::int32_t v) { Int(2 + codesOffset, v, 4); }
  void CodesInt16(std::size_t codesOffset, std::int16_t v) { Int(2 + codesOffset, v, 2); }
  void PageInt16(std::size_t pageOffset, std::int16_t v) { Int(2 + kCodesBlockSize + pageOffset, v, 2); }
  void PageReal(std::size_t pageOffset, double v) {
    std::uint64_t bits;
    // Copies the bit pattern of the double; a cast would convert the value instead.
    std::memcpy(&bits, &v, 8);
    Int(2 + kCodesBlockSize + pageOffset, std::int64_t(bits), 8);
  }
};

// A string takes 256 bytes and a following number 4, hence steps of 260 up to 1040 and 256 after
// that. The codes end at 2320 + 2 = 2322. The page block is two 16-bit fields, five doubles from 4
// and a last 16-bit field at 44, so 46 bytes, and 2 + 2322 + 46 = 2370.
TDefBytes SampleBytes() {
  TDefBytes d;
  d.Text(0, "/27/50/");
  d.CodesInt32(256, 6);
  d.Text(260, "/27/48/");
  d.CodesInt32(516, 8);
  d.Text(520, "/18/");
  d.CodesInt32(776, 12);
  d.Text(780, "/15/");
  d.CodesInt32(1036, 17);
  d.Text(1040, "/27/64/");
  d.Text(1296, "/27/64/1/");
  d.Text(1552, "/27/69/");
  d.Text(1808, "/27/70/");
  d.Text(2064, "/12/");
  d.CodesInt16(2320, 1);
  d.PageInt16(0, 1);
  d.PageInt16(2, 0);
  d.PageReal(4, 8.25);
  d.PageReal(12, 12.0);
  d.PageReal(20, 0.5);
  d.PageReal(28, 0.75);
  d.PageReal(36, 1.25);
  d.PageInt16(44, 1);
  return d;
}

// Widths such as 12 and 17 differ from the defaults 10 and 16, so a field skipped by a load would
// be noticed.
TPrinterDef SampleDef() {
  TPrinterDef def;
  def.codes.normalSpacing = "/27/50/";
  def.codes.normalLpi = 6;
  def.codes.narrowSpacing = "/27/48/";
  def.codes.narrowLpi = 8;
  def.codes.normalWidth = "/18/";
  def.codes.normalCpi = 12;
  def.codes.narrowWidth = "/15/";
  def.codes.narrowCpi = 17;
  def.codes.init = "/27/64/";
  def.codes.reset = "/27/64/1/";
  def.codes.boldOn = "/27/69/";
  def.codes.boldOff = "/27/70/";
  def.codes.formFeed = "/12/";
  def.codes.ibmBoxChars = 1;
  def.page = {kNarrow, kNormal, 8.25, 12.0, 0.5, 0.75, 1.25, kLineFeed};
  return def;
}

TEST_F(PrintTest, PrinterDefIsWrittenFieldByField) {
  CurrentPrinterDef() = SampleDef();
  ASSERT_EQ(SavePrinterDef(), 0);
  const std::string file = ReadHost("printer.def");
  EXPECT_EQ(file.size(), 2370u);
  EXPECT_EQ(file, SampleBytes().bytes);
}

TEST_F(PrintTest, PrinterDefIsReadFieldByField) {
  WriteHost("printer.def", SampleBytes().bytes);
  LoadPrinterDef();
  EXPECT_EQ(CurrentPrinterDef(), SampleDef());
}

TEST_F(PrintTest, AFirstStartUsesTheDefaults) {
  CurrentPrinterDef() = SampleDef();
  LoadPrinterDef();
  const TPrinterDef& d = CurrentPrinterDef();
  EXPECT_EQ(d.codes.normalLpi, 6);
  EXPECT_EQ(d.codes.narrowLpi, 8);
  EXPECT_EQ(d.codes.normalCpi, 10);
  EXPECT_EQ(d.codes.narrowCpi, 16);
  EXPECT_EQ(d.codes.formFeed, "/12/");
  for (const std::string* c : {&d.codes.normalSpacing, &d.codes.narrowSpacing, &d.codes.normalWidth,
                               &d.codes.narrowWidth, &d.codes.init, &d.codes.reset, &d.codes.boldOn,
                               &d.codes.boldOff})
    EXPECT_EQ(*c, "");
  EXPECT_EQ(d.page, (TPageSetup{kNormal, kNormal, 8.5, 11.0, 0.25, 0.5, 1.0, kFormFeed}));
  EXPECT_FALSE(std::filesystem::exists("printer.def"));  // nothing written by a load
}

TEST_F(PrintTest, DamagedPrinterDefFilesGiveDefaultsOrSaneFields) {
  const std::string good = SampleBytes().bytes;
  // One byte short, the type number alone, type 5002 in place of 5001, and an empty file: each is
  // refused as a whole.
  for (const std::string& bad : {good.substr(0, 2369), good.substr(0, 2), std::string("\x8a\x13") + good.substr(2),
                                 std::string()}) {
    CurrentPrinterDef() = SampleDef();
    WriteHost("printer.def", bad);
    LoadPrinterDef();
    EXPECT_EQ(CurrentPrinterDef(), TPrinterDef{}) << bad.size();
  }
  // Whole but with figures out of range: those fields return to defaults.
  TDefBytes d = SampleBytes();
  d.CodesInt32(256, 0);
  d.CodesInt32(776, 1000);
  d.PageReal(12, std::numeric_limits<double>::quiet_NaN());
  d.PageReal(20, -3);
  d.PageInt16(44, 7);
  WriteHost("printer.def", d.bytes);
  LoadPrinterDef();
  // Starts from the sample because one bad figure must not cost the good ones: 0 lpi becomes 6,
  // 1000 cpi becomes 10, the NaN length 11 and the negative margin 0.25.
  TPrinterDef expected = SampleDef();
  expected.codes.normalLpi = 6;
  expected.codes.normalCpi = 10;
  expected.page.pageLength = 11.0;
  expected.page.leftMargin = 0.25;
  // The 7 comes back as 1, the number SampleBytes stores for kLineFeed.
  expected.page.formAdvance = 1;
  EXPECT_EQ(CurrentPrinterDef(), expected);
}

TEST_F(PrintTest, ASaveReplacesTheWholeFile) {
  // Writing over the start alone would leave 5000 - 2370 = 2630 old bytes at the end.
  WriteHost("printer.def", std::string(5000, 'x'));  // longer than a definition
  CurrentPrinterDef() = SampleDef();
  ASSERT_EQ(SavePrinterDef(), 0);
  EXPECT_EQ(ReadHost("printer.def"), SampleBytes().bytes);
}

TEST_F(PrintTest, TheCopyWithoutTheFolderLeavesTheFileAlone) {
  WriteHost("printer.def", "the other copy's");
  CurrentPrinterDef() = SampleDef();
  FolderWritesAllowed = false;
  int status = SavePrinterDef();
  // Put back before the checks, as the flag is global and the second save below needs it.
  FolderWritesAllowed = true;
  // A save that is not allowed still returns 0, so 0 does not prove that the file was written.
  EXPECT_EQ(0, status);
  EXPECT_EQ("the other copy's", ReadHost("printer.def"));
  ASSERT_EQ(SavePrinterDef(), 0);
  EXPECT_EQ(ReadHost("printer.def"), SampleBytes().bytes);
}

TEST_F(PrintTest, AFailedSaveIsReportedAndLeavesNoTemporary) {
  // A file cannot be renamed over a directory, which makes the last step of the save fail.
  std::filesystem::create_directory("printer.def");  // nothing can take its place
  CurrentPrinterDef() = SampleDef();
  EXPECT_NE(SavePrinterDef(), 0);
  EXPECT_TRUE(std::filesystem::is_directory("printer.def"));
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) entries += e.exists();
  // The one entry is the directory itself.
  EXPECT_EQ(entries, 1);
}

}  // namespace
