/*
 * Prints short listings and compares the exact bytes that come out at the printer, in a spool file
 * or in a plain file. A job is opened, begun with the printer's setup codes, filled line by line
 * with page changes, finished with the reset code and closed; a plain file gets the lines alone.
 * Where OWT_PRINTER is a tee command, that command plays the queue program and keeps what it was
 * sent, to be read after the close. Printer definition, prompts, output factory and environment
 * are global, so a test sets them before it opens the job and PrintTest puts them back.
 */
#include "print/printjob.h"

#include <stdlib.h>

#include <csignal>
#include <cstdio>

#include "platform/tv/quitrequest.h"
#include "tests/print/printfixture.h"
#include "tests/support/file_size_limit.h"

namespace {

// A small sheet: 3 inches at 6 lines per inch is 18 lines, 3 of them top
// margin and 3 bottom margin, so 12 printable; 0.35 inch at 10 characters
// per inch is 4 blanks of left margin.
void UseSmallSheet(std::int16_t formAdvance) {
  // A reference to the global definition, so the changes apply to jobs opened later. Codes are
  // decimal byte values between slashes: "/27/64/" goes out as "\x1b@".
  TPrinterDef& def = CurrentPrinterDef();
  def.codes.init = "/27/64/";
  def.codes.reset = "/27/64/";
  def.codes.normalSpacing = "/27/50/";
  def.codes.narrowSpacing = "/27/48/";
  def.codes.normalWidth = "/18/";
  def.codes.narrowWidth = "/15/";
  // The listings ask for no bold, so this code must not turn up in the expected bytes.
  def.codes.boldOn = "/27/69/";
  def.page.pageLength = 3.0;
  def.page.topMargin = 0.5;
  def.page.bottomMargin = 0.5;
  def.page.leftMargin = 0.35;
  def.page.formAdvance = formAdvance;
}

// At least two digits, so that L01 to L99 have the same length. snprintf cuts a longer name to fit
// the buffer.
std::string LineName(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "L%02d", i);
  return name;
}

// What the listings do: a heading, then lines, a new page with the heading
// again whenever the page is full.
void PrintListing(TPrintJob& job, int lines) {
  // A heading is two lines, an empty one and HEAD, and both count towards the full page.
  auto heading = [&] {
    PrintLine(job, "");
    PrintLine(job, "HEAD");
  };
  BeginPrintJob(job);
  heading();
  for (int i = 1; i <= lines; ++i) {
    // Asked before each line: on the small sheet the count is 12 before L11, which still fits, and
    // 13 before L12, which opens page 2. A job without paging stays on one endless page.
    if (job.PageFull()) {
      EndPage(job);
      StartPage(job);
      heading();
    }
    PrintLine(job, LineName(i));
  }
  // Finishing moves the last sheet out and sends the reset code, which a plain file must not get.
  if (job.paging) FinishPrintJob(job);
}

// The lines as they should come out, both ends included; empty if `from` is above `to`.
std::string Lines(const std::string& prefix, int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += prefix + LineName(i) + "\r\n";
  return s;
}

// `n` is a copy that is counted down; zero gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  while (n-- > 0) out += s;
  return out;
}

// The constants below are built from this one, and globals in one source file are set up in the
// order they stand, so it has to come first.
const std::string kMargin = "    ";
// Lines that only move the paper carry one blank after the margin. An empty line printed by the
// listing, as in kHeading, does not.
const std::string kBlankLine = kMargin + " \r\n";
// The codes follow the first margin; the line after them has none.
const std::string kStart = kMargin + "\x1b@" "\x1b" "2" "\x12" "\r\n" + kMargin + "HEAD\r\n";
const std::string kHeading = kMargin + "\r\n" + kMargin + "HEAD\r\n";

// Page 1: heading (2 lines) and L01..L11, full at 13 lines; page 2: three
// top margin lines, heading and L12..L15.
std::string TwoPagesByFormFeed() {
  // Page 1 has no top margin lines, only page 2 does. The form feed goes out as a line of its own,
  // with margin and line end, while the closing reset code has the margin but no line end.
  return kStart + Lines(kMargin, 1, 11) + kMargin + "\x0c\r\n" + Repeat(kBlankLine, 3) + kHeading +
         Lines(kMargin, 12, 15) + kMargin + "\x0c\r\n" + kMargin + "\x1b@";
}

TEST_F(PrintTest, TwoPagesToThePrinterByFormFeed) {
  UseSmallSheet(kFormFeed);
  setenv("OWT_PRINTER", "tee printed.bin", 1);
  // Uses the global job slot, where the tests below keep a local one. ClosePrintJob empties
  // whichever pointer it is given, which the check after it relies on.
  PrintJob() = OpenPrintJob(kPrintToPrinter, "", true);
  ASSERT_TRUE(PrintJob());
  EXPECT_TRUE(PrintJob()->paging);
  EXPECT_EQ(PrintJob()->LinesPerPage(), 12);
  PrintListing(*PrintJob(), 15);
  ClosePrintJob(PrintJob());
  EXPECT_FALSE(PrintJob());
  EXPECT_EQ(ReadHost("printed.bin"), TwoPagesByFormFeed());
  EXPECT_EQ(prompts.shown, (std::vector<std::string>{"open:Printing to Printer", "close"}));
  EXPECT_TRUE(prompts.retryTexts.empty());
  EXPECT_TRUE(prompts.spooled.empty());
}

TEST_F(PrintTest, TwoPagesToThePrinterByLineFeeds) {
  UseSmallSheet(kLineFeed);
  setenv("OWT_PRINTER", "tee printed.bin", 1);
  // The last argument asks for a status window; with false none is opened, so `shown` stays empty.
  auto job = OpenPrintJob(kPrintToPrinter, "", false);
  ASSERT_TRUE(job);
  PrintListing(*job, 15);
  ClosePrintJob(job);
  // Page 1 ends at 13 lines of 18, page 2 at 9.
  EXPECT_EQ(ReadHost("printed.bin"), kStart + Lines(kMargin, 1, 11) + Repeat(kBlankLine, 5) +
                                         Repeat(kBlankLine, 3) + kHeading + Lines(kMargin, 12, 15) +
                                         Repeat(kBlankLine, 9) + kMargin + "\x1b@");
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(PrintTest, NarrowChoicesSendTheNarrowCodes) {
  UseSmallSheet(kFormFeed);
  CurrentPrinterDef().page.lineSpacing = kNarrow;
  CurrentPrinterDef().page.charWidth = kNarrow;
  CurrentPrinterDef().page.leftMargin = 0;
  setenv("OWT_PRINTER", "tee printed.bin", 1);
  auto job = OpenPrintJob(kPrintToPrinter, "", false);
  ASSERT_TRUE(job);
  BeginPrintJob(*job);
  PrintLine(*job, "X");
  FinishPrintJob(*job);
  ClosePrintJob(job);
  // Without a margin the codes and the X share the first line. The literals are split because a
  // hex escape takes in all hex digits that follow: "\x1b0" would be read as one escape.
  EXPECT_EQ(ReadHost("printed.bin"), "\x1b@" "\x1b" "0" "\x0f" "X\r\n" "\x0c\r\n" "\x1b@");
}

TEST_F(PrintTest, WithoutAQueueTheSameBytesGoToASpoolFile) {
  UseSmallSheet(kFormFeed);
  // The program does not exist, so the job must end in a numbered file. The directory is fresh,
  // which makes the number 0001.
  setenv("OWT_PRINTER", "/nonexistent/lp", 1);
  auto job = OpenPrintJob(kPrintToPrinter, "", true);
  ASSERT_TRUE(job);
  PrintListing(*job, 15);
  ClosePrintJob(job);
  EXPECT_EQ(ReadHost("prn0001.spl"), TwoPagesByFormFeed());
  EXPECT_EQ(prompts.spooled, std::vector<std::string>{"prn0001.spl"});
  EXPECT_EQ(prompts.spoolText,
            "\x03No print queue program was found.\r\x03The printout was saved in the file\r\x03prn0001.spl");
}

// A queue program that is there but does not take the job (here: asked to
// quit while it waits) is not called missing.
TEST_F(PrintTest, AQueueThatDoesNotTakeTheJobIsSaidToBeThere) {
  UseSmallSheet(kFormFeed);
  // Outlasts the test if nobody stops waiting for it; the quit request made before the close is
  // what cuts the wait short.
  setenv("OWT_PRINTER", "sleep 30", 1);
  auto job = OpenPrintJob(kPrintToPrinter, "", false);
  ASSERT_TRUE(job);
  PrintListing(*job, 15);
  tv::RequestQuit(SIGTERM);
  ClosePrintJob(job);
  // The request is a global flag and would otherwise still be set for the tests that follow.
  tv::ClearQuitRequest();
  EXPECT_EQ(ReadHost("prn0001.spl"), TwoPagesByFormFeed());
  EXPECT_EQ(prompts.spoolText, "\x03The print queue program did not take the job.\r\x03The printout was saved in the "
                               "file\r\x03prn0001.spl");
}

TEST_F(PrintTest, AFileGetsTheBareLines) {
  UseSmallSheet(kFormFeed);
  auto job = OpenPrintJob(kPrintToFile, "list.txt", true);
  ASSERT_TRUE(job);
  EXPECT_FALSE(job->paging);
  PrintListing(*job, 15);
  ClosePrintJob(job);
  // Neither margin, codes nor page ends, although the printer definition has them all: 15 lines
  // would have filled a sheet.
  EXPECT_EQ(ReadHost("list.txt"), "\r\nHEAD\r\n" + Lines("", 1, 15));
  // The file did not exist, so there was nothing to ask about.
  EXPECT_EQ(prompts.overwriteAsked, 0);
  EXPECT_EQ(prompts.shown, (std::vector<std::string>{"open:Printing to list.txt", "close"}));
}

TEST_F(PrintTest, AnEmptyFileNameMeansPrintOut) {
  auto job = OpenPrintJob(kPrintToFile, "", false);
  ASSERT_TRUE(job);
  PrintLine(*job, "x");
  ClosePrintJob(job);
  EXPECT_EQ(ReadHost("print.out"), "x\r\n");
}

TEST_F(PrintTest, AnExistingFileIsReplacedOrAppendedTo) {
  for (bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    // Written anew in each round, so that the second does not start from what the first appended.
    WriteHost("old.txt", "old\r\n");
    // Answering no does not give up the job; the new lines then go after the old ones.
    prompts.overwrite = overwrite;
    // Names match in any case; a replaced file is made anew as named.
    auto job = OpenPrintJob(kPrintToFile, overwrite ? "old.txt" : "OLD.TXT", false);
    ASSERT_TRUE(job);
    PrintLine(*job, "new");
    ClosePrintJob(job);
    EXPECT_EQ(ReadHost("old.txt"), overwrite ? "new\r\n" : "old\r\nnew\r\n");
  }
  EXPECT_EQ(prompts.overwriteAsked, 2);
}

TEST_F(PrintTest, AMissingDirectoryCancelsWithoutAsking) {
  auto job = OpenPrintJob(kPrintToFile, "nodir\\list.txt", true);
  // A job does come back, already cancelled. A caller can therefore begin, print and close as
  // usual, and the text is dropped without a question or a status window.
  ASSERT_TRUE(job);
  EXPECT_TRUE(job->Canceled());
  EXPECT_EQ(job->ioResult, 3);
  BeginPrintJob(*job);
  PrintLine(*job, "dropped");
  ClosePrintJob(job);
  EXPECT_TRUE(prompts.retryTexts.empty());
  EXPECT_TRUE(prompts.shown.empty());
  EXPECT_FALSE(std::filesystem::exists("nodir"));
}

TEST_F(PrintTest, AFullDiskAsksAndCancelsOnEsc) {
  WriteHost("full.txt", "earlier lines\n");
  // The text above is exactly 14 bytes long: opening it to append works, and the first new byte
  // fails.
  owttest::TFileSizeLimit full(14);  // no room past what is there
  prompts.overwrite = false;               // append to what is there
  prompts.retryAnswers = {kJobRetry};      // retry once, then cancel
  auto job = OpenPrintJob(kPrintToFile, "full.txt", false);
  ASSERT_TRUE(job);
  ASSERT_FALSE(job->Canceled());
  PrintLine(*job, "one");
  // The first failure uses up the one retry answer. The second finds the list empty, which the
  // scripted prompts take as cancel, hence two texts.
  EXPECT_TRUE(job->Canceled());
  EXPECT_EQ(job->ioResult, 101);
  EXPECT_EQ(prompts.retryTexts,
            (std::vector<std::string>{"DISK WRITE ERROR (DISK FULL)", "DISK WRITE ERROR (DISK FULL)"}));
  PrintLine(*job, "two");  // dropped without a word
  EXPECT_EQ(prompts.retryTexts.size(), 2u);
  // A line counts only once it has been written.
  EXPECT_EQ(job->lineCount, 0);
  ClosePrintJob(job);
}

// An output that fails a given number of writes before it works.
class TFlakyOutputs : public TPrintOutputFactory {
public:
  struct TOutput : TPrintOutput {
    TFlakyOutputs* owner;
    int Write(std::string_view bytes) override {
      if (owner->failures > 0) {
        --owner->failures;
        // For "  ab" that is the two margin blanks. The part that got out is kept, so the record
        // shows what a retry repeats.
        owner->written += bytes.substr(0, bytes.size() / 2);  // half a line got out
        return owner->code;
      }
      owner->written += bytes;
      return 0;
    }
    int Close() override { return 0; }
  };
  int failures = 0;
  int code = 152;
  std::string written;
  int Test(const std::string&) override { return 2; }
  int Erase(const std::string&) override { return 0; }
  int Create(const std::string&, std::unique_ptr<TPrintOutput>& out) override { return Make(out); }
  int Append(const std::string&, std::unique_ptr<TPrintOutput>& out) override { return Make(out); }
  int OpenPrinter(std::unique_ptr<TPrintOutput>& out) override { return Make(out); }
  int Make(std::unique_ptr<TPrintOutput>& out) {
    auto o = std::make_unique<TOutput>();
    o->owner = this;
    out = std::move(o);
    return 0;
  }
};

TEST_F(PrintTest, RetryWritesTheWholeLineAgain) {
  TFlakyOutputs outputs;
  SetPrintOutputFactory(&outputs);
  CurrentPrinterDef().page.leftMargin = 0.2;  // 2 blanks
  auto job = OpenPrintJob(kPrintToPrinter, "", false);
  ASSERT_TRUE(job);
  PrintLine(*job, "first");
  // Set only now, so that opening the job and its first line go through untouched.
  outputs.failures = 2;
  prompts.retryAnswers = {kJobRetry, kJobRetry};
  // Both failures fall on this piece, and the third try writes it whole. PrintText ends no line,
  // so "ab" and "cd" make one line and the count comes to 2.
  PrintText(*job, "ab");
  PrintLine(*job, "cd");
  EXPECT_FALSE(job->Canceled());
  EXPECT_EQ(job->lineCount, 2);
  EXPECT_EQ(prompts.retryTexts, (std::vector<std::string>{"PRINTER IS NOT READY", "PRINTER IS NOT READY"}));
  // The margin is written again with the retried piece, and only once the
  // piece is out does the line go on without it.
  EXPECT_EQ(outputs.written, "  first\r\n" "  " "  " "  ab" "cd\r\n");
  ClosePrintJob(job);
}

TEST_F(PrintTest, APrinterThatCannotPrintIsRetriedOnClose) {
  // The standard command `false` starts but exits with an error. Unlike a program that is not
  // there, this leads to a question and not to a spool file.
  setenv("OWT_PRINTER", "false", 1);
  prompts.retryAnswers = {kJobRetry};
  // Runs before the answer is given, so the retry has to look at the variable again to find the
  // working command.
  prompts.beforeRetryAnswer = [] { setenv("OWT_PRINTER", "tee printed.bin", 1); };  // switched on
  CurrentPrinterDef().page.leftMargin = 0;
  auto job = OpenPrintJob(kPrintToPrinter, "", false);
  ASSERT_TRUE(job);
  PrintLine(*job, "line");
  ClosePrintJob(job);
  EXPECT_EQ(prompts.retryTexts, std::vector<std::string>{"CAN'T PRINT...(MAY BE OFF or OFFLINE)"});
  EXPECT_EQ(ReadHost("printed.bin"), "line\r\n");
}

TEST_F(PrintTest, NoJobWhenMemoryIsShort) {
  setenv("OWT_MEMAVAIL", "20000", 1);
  // No job at all comes back here, unlike for a missing directory, and neither the file nor the
  // status window has been made by then.
  EXPECT_FALSE(OpenPrintJob(kPrintToFile, "x.txt", true));
  EXPECT_FALSE(std::filesystem::exists("x.txt"));
  EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(PrintTest, StatusTextIsCentredInSixtyColumns) {
  auto job = OpenPrintJob(kPrintToFile, "x.txt", true);
  ASSERT_TRUE(job);
  SetPrintStatus(*job, "Printing Visible Passes");  // 23 characters
  SetPrintStatus(*job, std::string(70, 'x'));
  ClosePrintJob(job);
  ASSERT_EQ(prompts.shown.size(), 4u);
  // (60 - 23) / 2 is 18.5, rounded down to 18 blanks on the left; nothing is added on the right.
  EXPECT_EQ(prompts.shown[1], "text:" + std::string(18, ' ') + "Printing Visible Passes");
  // Text wider than the 60 columns is passed on whole, neither padded nor cut.
  EXPECT_EQ(prompts.shown[2], "text:" + std::string(70, 'x'));
}

TEST_F(PrintTest, StoredBadCodesSendNothing) {
  // Three ways to be malformed: a part that is no number, a value too large for a byte, and a
  // missing last slash. The whole code is dropped each time, so not even the valid 27 goes out.
  CurrentPrinterDef().codes.init = "/27/X/64/";
  CurrentPrinterDef().codes.normalSpacing = "/27/300/";
  CurrentPrinterDef().codes.normalWidth = "/18";
  CurrentPrinterDef().page.leftMargin = 0;
  setenv("OWT_PRINTER", "tee printed.bin", 1);
  auto job = OpenPrintJob(kPrintToPrinter, "", false);
  ASSERT_TRUE(job);
  BeginPrintJob(*job);
  PrintLine(*job, "x");
  // Closed without FinishPrintJob, so no form feed or reset code follows the line.
  ClosePrintJob(job);
  EXPECT_EQ(ReadHost("printed.bin"), "x\r\n");
}

// The same code is worded differently for a printer and a file, but 101 speaks of the disk even
// for a printer. A code without a text comes back as its number.
TEST(PrintErrorText, PrinterAndFileWordings) {
  EXPECT_EQ(PrintErrorText(152, true), "PRINTER IS NOT READY");
  EXPECT_EQ(PrintErrorText(152, false), "DRIVE IS NOT READY");
  EXPECT_EQ(PrintErrorText(160, true), "CAN'T PRINT...(MAY BE OFF or OFFLINE)");
  EXPECT_EQ(PrintErrorText(160, false), "DISK PROBLEM...CAN'T WRITE");
  EXPECT_EQ(PrintErrorText(159, true), "PRINTER OUT OF PAPER");
  EXPECT_EQ(PrintErrorText(101, true), "DISK WRITE ERROR (DISK FULL)");
  EXPECT_EQ(PrintErrorText(8, false), "8");
  EXPECT_EQ(PrintErrorText(999, true), "999");
}

}  // namespace
