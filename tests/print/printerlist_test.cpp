/*
 * Checks fixed-layout printer records: decoding, encoding, splitting a file into records, and
 * choosing one by name to fill a printer's slash-separated codes. The early tests start from a
 * record laid out by hand, so the field positions are checked against literal offsets and not
 * against the encoder. The encoder is then held to that same record, and the file test uses it to
 * build its input.
 */
#include "print/printerlist.h"
#include "print/printerlistfile.h"
#include "tests/print/printfixture.h"

#include <gtest/gtest.h>

namespace {

// One record laid out by hand at the offsets of the file's table.
TPrinterRecordBytes HandMadeRecord() {
  TPrinterRecordBytes r{};
  auto put = [&](std::size_t at, std::initializer_list<int> bytes) {
    // A field is a length byte followed by its bytes: the name at 0 puts 8 in r[0] and 'L' in
    // r[1]. Bytes that are not put stay zero.
    r[at] = std::uint8_t(bytes.size());
    std::size_t i = at + 1;
    for (int b : bytes) r[i++] = std::uint8_t(b);
  };
  put(0, {'L', 'Q', '-', '5', '0', '0', ' ', ' '});
  put(26, {27, 64, 32, 32});  // INIT, padded with blanks
  put(87, {27, 64});          // RESET
  put(128, {27, 50});         // normal spacing
  put(169, {27, 48});         // narrow spacing
  put(210, {18});             // normal width
  put(292, {15});             // narrow width
  put(333, {27, 69});         // BOLD ON
  put(346, {27, 70});         // BOLD OFF
  return r;
}

TEST(PrinterList, ReadsTheFieldsAtTheirOffsets) {
  const TPrinterRecord rec = DecodePrinterRecord(HandMadeRecord());
  EXPECT_EQ(PrinterRecordName(rec), "LQ-500");
  // Decoding keeps the padding, so the length is 4; the blanks go when the record is applied.
  EXPECT_EQ(rec.init, std::string("\x1b@  ", 4));
  EXPECT_EQ(rec.reset, "\x1b@");
  // The literal is split because a hex escape takes in every hex digit after it: joined, the 2
  // would become part of the escape.
  EXPECT_EQ(rec.normalSpacing, "\x1b" "2");
  EXPECT_EQ(rec.narrowSpacing, "\x1b" "0");
  EXPECT_EQ(rec.normalWidth, "\x12");
  EXPECT_EQ(rec.narrowWidth, "\x0f");
  EXPECT_EQ(rec.boldOn, "\x1b" "E");
  EXPECT_EQ(rec.boldOff, "\x1b" "F");
}

TEST(PrinterList, SelectingTakesCodesAndFixedFigures) {
  TPrinterCodes codes;
  // These differ from the figures expected below, so one that selection left alone would show.
  codes.normalLpi = 12;
  codes.narrowCpi = 20;
  codes.formFeed = "/13/10/";
  codes.ibmBoxChars = 1;
  ApplyPrinterRecord(DecodePrinterRecord(HandMadeRecord()), codes);
  EXPECT_EQ(codes.init, "/27/64/");  // padding blanks are left out
  EXPECT_EQ(codes.reset, "/27/64/");
  EXPECT_EQ(codes.normalSpacing, "/27/50/");
  EXPECT_EQ(codes.narrowSpacing, "/27/48/");
  EXPECT_EQ(codes.normalWidth, "/18/");
  EXPECT_EQ(codes.narrowWidth, "/15/");
  EXPECT_EQ(codes.boldOn, "/27/69/");
  EXPECT_EQ(codes.boldOff, "/27/70/");
  EXPECT_EQ(codes.formFeed, "/12/");
  EXPECT_EQ(codes.normalLpi, 6);
  EXPECT_EQ(codes.narrowLpi, 8);
  EXPECT_EQ(codes.normalCpi, 10);
  EXPECT_EQ(codes.narrowCpi, 16);
  EXPECT_EQ(codes.ibmBoxChars, 0);
}

TEST(PrinterList, EncodingWritesTheSameBytes) {
  const TPrinterRecordBytes hand = HandMadeRecord();
  TPrinterRecordBytes out;
  // With this fill, equality also proves that gaps and the tails of short fields are written as
  // zeros.
  out.fill(0xAA);
  ASSERT_TRUE(EncodePrinterRecord(DecodePrinterRecord(hand), out));
  EXPECT_EQ(out, hand);
}

TEST(PrinterList, OverlongFieldsAreRefusedOrCut) {
  TPrinterRecord rec;
  rec.name = std::string(26, 'A');  // the name field holds 25
  TPrinterRecordBytes out{};
  // Byte 5 lies inside the name field, so writing before checking the lengths would turn it into
  // 'A'.
  out[5] = 7;
  EXPECT_FALSE(EncodePrinterRecord(rec, out));
  EXPECT_EQ(out[5], 7);  // untouched
  rec.name = std::string(25, 'A');
  rec.boldOn = std::string(12, '\x1b');
  EXPECT_TRUE(EncodePrinterRecord(rec, out));
  rec.boldOn += 'x';
  EXPECT_FALSE(EncodePrinterRecord(rec, out));

  // A damaged length byte never reads into the next field.
  TPrinterRecordBytes bad = HandMadeRecord();
  // The field holds 12 bytes, 334 to 345, and 346 is the next length byte, so a length of 200 is
  // cut to 12.
  bad[333] = 200;
  EXPECT_EQ(DecodePrinterRecord(bad).boldOn.size(), 12u);
}

TEST(PrinterList, SplitsAFileIntoWholeRecords) {
  const TPrinterRecordBytes hand = HandMadeRecord();
  std::string file(hand.begin(), hand.end());
  file += std::string(kPrinterRecordSize, '\0');  // an unused record
  file += std::string(100, 'x');                   // a short tail
  const auto records = DecodePrinterList(file);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(PrinterRecordName(records[0]), "LQ-500");
  EXPECT_EQ(PrinterRecordName(records[1]), "");
}

}  // namespace

namespace {

TEST_F(PrintTest, PrinterListFileNamesAndSelection) {
  TPrinterRecord a, b, dup, unused;
  a.name = "Zeta   ";
  a.init = "\x1b@";
  b.name = "Alpha";
  b.init = "\x1b" "E";
  dup.name = "Alpha  ";
  dup.init = "\x01";
  unused.name = "   ";
  std::string file;
  // The blank record and the second Alpha must survive reading, which gives 4 records, but not the
  // list of names, which gives 2.
  for (const TPrinterRecord* r : {&a, &unused, &b, &dup}) {
    TPrinterRecordBytes bytes;
    ASSERT_TRUE(EncodePrinterRecord(*r, bytes));
    file.append(bytes.begin(), bytes.end());
  }
  WriteHost("list.dat", file);

  std::vector<TPrinterRecord> records;
  ASSERT_EQ(ReadPrinterList("LIST.DAT", records), 0);
  EXPECT_EQ(records.size(), 4u);
  EXPECT_EQ(PrinterNames(records), (std::vector<std::string>{"Alpha", "Zeta"}));

  TPrinterDef def;
  def.page.leftMargin = 1.5;
  ASSERT_TRUE(ApplyPrinterNamed(records, "Alpha", def));
  EXPECT_EQ(def.codes.init, "/27/69/");  // the first record of that name
  EXPECT_EQ(def.page.leftMargin, 1.5);   // page setup kept
  const TPrinterDef before = def;
  EXPECT_FALSE(ApplyPrinterNamed(records, "Beta", def));
  // The blank record's name also trims to nothing, yet an empty name must not select it.
  EXPECT_FALSE(ApplyPrinterNamed(records, "", def));
  EXPECT_EQ(def, before);

  // The vector still holds four records here, so a failed read has to empty it.
  EXPECT_EQ(ReadPrinterList("missing.dat", records), 2);
  EXPECT_TRUE(records.empty());
}

TEST(PrinterList, TheListIsLookedForBesideTheProgram) {
  EXPECT_EQ(PrinterListFileName(), "A:\\printers.dat");
}

}  // namespace
