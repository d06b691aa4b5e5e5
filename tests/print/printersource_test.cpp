/*
 * Checks the parser that turns a readable printer source into records, and then the binary list
 * that the build produces. The parser tests compare decoded bytes for good input and the start of
 * the message for bad input. The last test reads printers.dat from the build directory, finds four
 * models by name and applies them in turn to one set of codes.
 */
#include "tools/mkprinters/printersource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "print/printcodes.h"

namespace {

TEST(PrinterSource, ReadsModelsAndByteForms) {
  // ESC stands for 27, quoted text for its characters and a bare number for one byte, so ESC "@" 1
  // gives 27 64 1. The last line ends in CR LF to show that the CR does not get into the name.
  const auto r = ParsePrinterSource(
      "# comment\n"
      "[Model A]\n"
      "init = ESC \"@\" 1   # trailing comment\n"
      "normal-width = ESC \"(s10H\"\n"
      "bold-on = 27 69\n"
      "\n"
      "[Bare]\r\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.records.size(), 2u);
  EXPECT_EQ(r.records[0].name, "Model A");
  EXPECT_EQ(r.records[0].init, std::string("\x1b@\x01"));
  EXPECT_EQ(r.records[0].normalWidth, "\x1b(s10H");
  EXPECT_EQ(r.records[0].boldOn, "\x1b" "E");
  EXPECT_EQ(r.records[0].reset, "");
  EXPECT_EQ(r.records[1].name, "Bare");
}

TEST(PrinterSource, RefusesWhatCouldNotBeStoredFaithfully) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"init = 27\n", "line 1: a code before the first model name"},
      {"[A]\ninit = ESC \" \"\n", "line 2: a blank (32) cannot be stored"},
      {"[A]\ninit = 256\n", "line 2: 256 is not a byte value"},
      {"[A]\ninit = ESCAPE\n", "line 2: \"ESCAPE\" is neither"},
      {"[A]\ninit = \"@\n", "line 2: unclosed quote"},
      {"[A]\nbold-on = ESC ESC ESC ESC ESC ESC ESC ESC ESC ESC ESC ESC ESC\n", "line 2: \"bold-on\" holds at most 12"},
      {"[A]\ncolour = 1\n", "line 2: unknown field"},
      {"[A]\ninit = 1\ninit = 2\n", "line 3: field \"init\" given twice"},
      {"[A]\n[A]\n", "line 2: model \"A\" named twice"},
      {"[Twenty-six characters long]\n", "line 1: model name longer than 25"},
      {"# nothing\n", "line 0: no printer models"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = ParsePrinterSource(c.text);
    EXPECT_FALSE(r.ok());
    // Searching back from position 0 matches only at the start, so a message may go on after the
    // expected words.
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    // An error discards models already read too, so a caller cannot store half a list.
    EXPECT_TRUE(r.records.empty());
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The list the build ships beside the program.
TEST(ShippedPrinterList, HoldsTheCommonFamilies) {
  const std::string file = ReadFile(std::string(OWT_BINARY_DIR) + "/printers.dat");
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.size() % kPrinterRecordSize, 0u);
  const auto records = DecodePrinterList(file);
  // The pointers lead into records, which must stay unchanged while they are used.
  auto find = [&](const std::string& name) -> const TPrinterRecord* {
    for (const auto& r : records)
      if (PrinterRecordName(r) == name) return &r;
    return nullptr;
  };
  const TPrinterRecord* epson = find("Epson FX (9-pin ESC/P)");
  const TPrinterRecord* ibm = find("IBM Proprinter");
  const TPrinterRecord* hp = find("HP LaserJet (PCL 5)");
  const TPrinterRecord* plain = find("Generic / Text Only");
  ASSERT_TRUE(epson && ibm && hp && plain);

  // The codes are reused on purpose: the plain printer comes last and has to clear what the others
  // set.
  TPrinterCodes codes;
  ApplyPrinterRecord(*epson, codes);
  EXPECT_EQ(codes.init, "/27/64/");
  EXPECT_EQ(codes.narrowWidth, "/15/");
  EXPECT_EQ(codes.boldOn, "/27/69/");
  ApplyPrinterRecord(*hp, codes);
  EXPECT_EQ(CodeToBytes(codes.normalSpacing), "\x1b&l6D");
  EXPECT_EQ(CodeToBytes(codes.narrowWidth), "\x1b(s16.67H");
  ApplyPrinterRecord(*ibm, codes);
  EXPECT_EQ(codes.narrowSpacing, "/27/48/");
  ApplyPrinterRecord(*plain, codes);
  for (const std::string* c : {&codes.init, &codes.reset, &codes.normalSpacing, &codes.narrowWidth})
    EXPECT_EQ(CodeToBytes(*c), "");
}

}  // namespace
