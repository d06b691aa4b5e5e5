/*
 * Drives the print setup dialogs on a headless 80 by 25 screen with scripted keys. A dialog call
 * returns only once its dialog has closed, so each test queues its keys, or registers them with
 * WhenShown, before making the call. It then checks the return value, the shared
 * CurrentPrinterDef() and the files left in the test directory. The keys that answer a message box
 * wait until its text is on screen, and `seen` records that it really appeared.
 */
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "platform/tv/tv.h"
#include "print/printerdeffile.h"
#include "print/printerlist.h"
#include "print/ui/printdialogs.h"
#include "tests/print/printfixture.h"
#include "tests/support/file_size_limit.h"

namespace {

// The print tests' directory with a headless screen and an application.
class PrintDialogTest : public PrintTest {
protected:
  void SetUp() override {
    PrintTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be checked for
    // here.
    if (HasFatalFailure()) return;
    screen = tv::THeadlessScreen::Install(80, 25);
    screen->SetStarveLimit(200);
    app = std::make_unique<tv::TApplication>();
  }
  void TearDown() override {
    // A hook whose text never showed is still installed and captures this fixture, so it goes
    // first; the application goes before the screen it runs on.
    screen->OnIdle(nullptr);
    app.reset();
    tv::TScreen::Close();
    unsetenv("OWT_DRIVE_A");
    PrintTest::TearDown();
  }
  // Once `text` shows, remembers that and types `keys`.
  void WhenShown(const std::string& text, std::function<void()> keys) {
    screen->OnIdle([this, text, keys] {
      if (screen->Contains(text)) {
        // Dropping the hook destroys this closure: keep what is needed.
        auto* self = this;
        auto typeKeys = keys;
        self->seen.push_back(text);
        // Cleared before the keys run, because they may call WhenShown again for a following box;
        // clearing afterwards would remove that new hook.
        self->screen->OnIdle(nullptr);
        typeKeys();
      }
    });
  }
  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
  std::vector<std::string> seen;
};

TEST_F(PrintDialogTest, PrinterCodesTakesDigitsAndSeparatorsOnly) {
  CurrentPrinterDef().codes.init = "/27/64/";
  // No Tab comes first, so this lands in the normal spacing field; dropping a, b, c and X from
  // /27/1abcX5/ leaves /27/15/.
  screen->FeedText("\x19" "/27/1abcX5/");  // letters are refused as typed
  screen->FeedKey(tv::kbEnter);
  EXPECT_TRUE(ConfigurePrinterCodes());
  EXPECT_EQ(CurrentPrinterDef().codes.normalSpacing, "/27/15/");
  EXPECT_EQ(CurrentPrinterDef().codes.init, "/27/64/");
  EXPECT_EQ(ReadHost("printer.def").size(), 2370u);
  // A copy, since LoadPrinterDef refills the same shared object; comparing the two checks the
  // round trip through the file.
  const TPrinterDef saved = CurrentPrinterDef();
  LoadPrinterDef();
  EXPECT_EQ(CurrentPrinterDef(), saved);
}

TEST_F(PrintDialogTest, PrinterCodesRefusesACodeThatWouldSendWrongBytes) {
  screen->FeedText("\x19" "/27/300/");
  screen->FeedKey(tv::kbEnter);
  WhenShown("Each number must be from 0 to 255.", [this] {
    screen->FeedKey(tv::kbEnter);  // the message
    screen->FeedKey(tv::kbEsc);    // the dialog
  });
  EXPECT_FALSE(ConfigurePrinterCodes());
  // Esc alone would also give false, so this count is what proves the refusal was shown.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(CurrentPrinterDef(), TPrinterDef{});
  EXPECT_FALSE(std::filesystem::exists("printer.def"));
}

TEST_F(PrintDialogTest, PrinterCodesRefusesLinesPerInchOutOfRange) {
  screen->FeedKey(tv::kbTab);  // lines per inch, normal
  // The literal is split because a hex escape takes in every hex digit that follows, and 2 and 5
  // are such digits.
  screen->FeedText("\x19" "25");
  screen->FeedKey(tv::kbEnter);
  WhenShown("Error", [this] {
    screen->FeedKey(tv::kbEnter);
    screen->FeedKey(tv::kbEsc);
  });
  EXPECT_FALSE(ConfigurePrinterCodes());
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(CurrentPrinterDef().codes.normalLpi, 6);
}

TEST_F(PrintDialogTest, PageSetupSavesTheTypedSetup) {
  screen->FeedKey(tv::kbAltT);
  screen->FeedText("\x19" "0.35");
  screen->FeedKey(tv::kbAltN);  // Line Feed
  screen->FeedKey(tv::kbEnter);
  EXPECT_TRUE(PageSetup());
  EXPECT_DOUBLE_EQ(CurrentPrinterDef().page.leftMargin, 0.35);
  EXPECT_EQ(CurrentPrinterDef().page.formAdvance, kLineFeed);
  EXPECT_DOUBLE_EQ(CurrentPrinterDef().page.pageLength, 11.0);
  EXPECT_TRUE(std::filesystem::exists("printer.def"));
}

TEST_F(PrintDialogTest, PageSetupRefusesMarginsThatFillThePage) {
  // The typed 3, 2 and 1 leave 3 - 2 - 1 = 0 for printing, so margins that exactly use up the page
  // are refused too.
  screen->FeedKey(tv::kbAltG);
  screen->FeedText("\x19" "3");
  screen->FeedKey(tv::kbAltO);
  screen->FeedText("\x19" "2");
  screen->FeedKey(tv::kbAltB);
  screen->FeedText("\x19" "1");
  screen->FeedKey(tv::kbEnter);
  WhenShown("no room for printing on the page.", [this] {
    screen->FeedKey(tv::kbEnter);
    screen->FeedKey(tv::kbEsc);
  });
  EXPECT_FALSE(PageSetup());
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(CurrentPrinterDef().page, TPageSetup{});
}

// Writes Zeta ahead of Alpha, and pads one name and one code with spaces. The tests expect neither
// to matter: "Zeta" finds its entry, Alpha is reached by moving up from it, and ESC E with two
// spaces becomes /27/69/.
void WritePrinterList(const std::string& path) {
  TPrinterRecord alpha, zeta;
  alpha.name = "Alpha";
  alpha.init = "\x1b@";
  alpha.boldOn = "\x1b" "E  ";
  zeta.name = "Zeta   ";
  zeta.init = "\x1b" "E";
  std::string file;
  for (const TPrinterRecord* r : {&zeta, &alpha}) {
    TPrinterRecordBytes bytes;
    EncodePrinterRecord(*r, bytes);
    file.append(bytes.begin(), bytes.end());
  }
  // The temporary stream closes at the end of the statement, so the list is complete on disk
  // before a dialog reads it.
  std::ofstream(path, std::ios::binary) << file;
}

TEST_F(PrintDialogTest, SelectPrinterTakesTheChosenModelsCodes) {
  setenv("OWT_DRIVE_A", dir_.c_str(), 1);
  WritePrinterList("printers.dat");
  CurrentPrinterDef().page.leftMargin = 1.0;
  // Choosing a model replaces this code even though WritePrinterList sets no form feed for Alpha,
  // while the page margin above must survive.
  CurrentPrinterDef().codes.formFeed = "/13/";
  std::string name = "Zeta";  // focused at first
  WhenShown("Select Printer", [this] {
    screen->FeedKey(tv::kbUp);
    screen->FeedKey(tv::kbEnter);
  });
  EXPECT_TRUE(SelectPrinter(name));
  EXPECT_EQ(name, "Alpha");
  EXPECT_EQ(CurrentPrinterDef().codes.init, "/27/64/");
  EXPECT_EQ(CurrentPrinterDef().codes.boldOn, "/27/69/");
  EXPECT_EQ(CurrentPrinterDef().codes.formFeed, "/12/");
  EXPECT_EQ(CurrentPrinterDef().page.leftMargin, 1.0);
  EXPECT_TRUE(std::filesystem::exists("printer.def"));
}

TEST_F(PrintDialogTest, SelectPrinterCancelledChangesNothing) {
  setenv("OWT_DRIVE_A", dir_.c_str(), 1);
  WritePrinterList("printers.dat");
  std::string name = "NONE";
  screen->FeedKey(tv::kbEsc);
  EXPECT_FALSE(SelectPrinter(name));
  EXPECT_EQ(name, "NONE");
  EXPECT_EQ(CurrentPrinterDef(), TPrinterDef{});
}

TEST_F(PrintDialogTest, SelectPrinterWithoutTheListSaysWhereItLooked) {
  setenv("OWT_DRIVE_A", dir_.c_str(), 1);
  std::string name = "NONE";
  WhenShown("Could not find the printer data file:", [this] {
    // Checked inside the hook because the box is gone once SelectPrinter returns; it names the
    // drive path, not the host directory behind it.
    EXPECT_TRUE(screen->Contains("A:\\printers.dat"));
    screen->FeedKey(tv::kbEnter);
  });
  EXPECT_FALSE(SelectPrinter(name));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(PrintDialogTest, OutputDestinationEditsBoth) {
  int destination = kPrintToPrinter;
  std::string file = "pass.txt";
  screen->FeedKey(tv::kbAltF);
  screen->FeedKey(tv::kbAltS);
  screen->FeedText("\x19" "out.txt");
  screen->FeedKey(tv::kbEnter);
  EXPECT_TRUE(SelectOutputDestination(destination, file));
  EXPECT_EQ(destination, kPrintToFile);
  EXPECT_EQ(file, "out.txt");

  // Changes the choice and then cancels, so both arguments must keep what the first call stored.
  screen->FeedKey(tv::kbAltP);
  screen->FeedKey(tv::kbEsc);
  EXPECT_FALSE(SelectOutputDestination(destination, file));
  EXPECT_EQ(destination, kPrintToFile);
  EXPECT_EQ(file, "out.txt");
}

TEST_F(PrintDialogTest, AFullDiskShowsTheRetryBox) {
  InstallPrintDialogs();  // the framework's boxes, as the program has them
  WriteHost("full.txt", "earlier lines\n");
  // "earlier lines\n" is exactly 14 bytes, so the file can be opened for appending but the first
  // added byte fails.
  owttest::TFileSizeLimit full(14);  // no room past what is there
  WhenShown("Should that file be overwritten?", [this] {
    screen->FeedKey(tv::kbTab);    // to No
    screen->FeedKey(tv::kbEnter);  // append
    WhenShown("DISK WRITE ERROR (DISK FULL)", [this] {
      EXPECT_TRUE(screen->Contains("Press RETURN when corrected or"));
      EXPECT_TRUE(screen->Contains("ESC to cancel"));
      screen->FeedKey(tv::kbEsc);
    });
  });
  auto job = OpenPrintJob(kPrintToFile, "full.txt", true);
  // Fatal, because the job is dereferenced below.
  ASSERT_TRUE(job);
  EXPECT_TRUE(screen->Contains("Printing to full.txt"));
  PrintLine(*job, "line");
  EXPECT_TRUE(job->Canceled());
  EXPECT_EQ(seen.size(), 2u);
  // A cancelled job still has to be closed; that is what takes its "Printing to" notice off the
  // screen.
  ClosePrintJob(job);
  EXPECT_FALSE(screen->Contains("Printing to full.txt"));
}

}  // namespace
