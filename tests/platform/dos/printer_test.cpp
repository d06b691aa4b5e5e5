#include "platform/dos/printer.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "tests/platform/dos/tempdir.h"

namespace {

class PrinterDeviceTest : public TempDirTest {
protected:
  // Runs even when a failed ASSERT left the test body early, so the variable does not leak into
  // the next test.
  void TearDown() override {
    unsetenv("OWT_PRINTER");
    TempDirTest::TearDown();
  }
  // All 256 byte values would show a text conversion or a stop at a zero byte. The whole job is
  // 256 + 3 + 100000 = 100259 bytes.
  static std::string AllBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) s.push_back(char(i));
    return s + "\r\n\x0c" + std::string(100000, 'x');  // more than a pipe holds
  }
  // Writes in two parts so that the device has to join them: 100259 bytes go as 50129 and 50130.
  // The first nonzero code is returned, and on success the device stays open for the caller to
  // close.
  static int PrintJob(dos::TPrinterDevice& prn, const std::string& bytes) {
    if (int rc = prn.Open(); rc != 0) return rc;
    if (int rc = prn.Write(bytes.data(), bytes.size() / 2); rc != 0) return rc;
    return prn.Write(bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
  }
};

TEST_F(PrinterDeviceTest, QueueProgramGetsTheBytesOnItsInput) {
  setenv("OWT_PRINTER", "tee 'job out.bin'", 1);  // a quoted word keeps its blank
  dos::TPrinterDevice prn;
  ASSERT_EQ(PrintJob(prn, AllBytes()), 0);
  EXPECT_EQ(ReadHost("job out.bin"), "");  // nothing before the job is closed
  ASSERT_EQ(prn.Close(), 0);
  EXPECT_EQ(ReadHost("job out.bin"), AllBytes());
  EXPECT_EQ(prn.SpoolFile(), "");
  EXPECT_FALSE(prn.IsOpen());
}

TEST_F(PrinterDeviceTest, WithoutAQueueProgramTheJobGoesToASpoolFile) {
  setenv("OWT_PRINTER", "/nonexistent/lp -d office", 1);
  dos::TPrinterDevice prn;
  ASSERT_EQ(PrintJob(prn, AllBytes()), 0);
  ASSERT_EQ(prn.Close(), 0);
  EXPECT_EQ(prn.SpoolFile(), "prn0001.spl");
  EXPECT_FALSE(prn.QueueFound());
  EXPECT_EQ(ReadHost("prn0001.spl"), AllBytes());
  // A second job never overwrites the first.
  ASSERT_EQ(PrintJob(prn, "second"), 0);
  ASSERT_EQ(prn.Close(), 0);
  EXPECT_EQ(prn.SpoolFile(), "prn0002.spl");
  EXPECT_EQ(ReadHost("prn0001.spl"), AllBytes());
  EXPECT_EQ(ReadHost("prn0002.spl"), "second");
}

TEST_F(PrinterDeviceTest, AFailingQueueKeepsTheJobForARetry) {
  setenv("OWT_PRINTER", "false", 1);
  dos::TPrinterDevice prn;
  ASSERT_EQ(PrintJob(prn, AllBytes()), 0);
  // The program ran but failed, so Close reports 160 and keeps the device open with its bytes. The
  // second Close delivers them without another Write, to the command that is set by then.
  EXPECT_EQ(prn.Close(), 160);
  EXPECT_TRUE(prn.IsOpen());
  setenv("OWT_PRINTER", "tee out.bin", 1);
  ASSERT_EQ(prn.Close(), 0);
  EXPECT_EQ(ReadHost("out.bin"), AllBytes());
}

TEST_F(PrinterDeviceTest, ClosedDeviceRefusesWork) {
  dos::TPrinterDevice prn;
  EXPECT_EQ(prn.Write("x", 1), 103);
  EXPECT_EQ(prn.Close(), 103);
}

TEST(PrinterCommand, SplitsWordsWithoutAShell) {
  const struct {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"lp", {"lp"}},
      {"  lp  -d   office ", {"lp", "-d", "office"}},
      {"lp -t \"my job\"", {"lp", "-t", "my job"}},
      {"lp -t 'a \"b\"'", {"lp", "-t", "a \"b\""}},
      {"lp '' x", {"lp", "", "x"}},
      {"lp; rm -rf /", {"lp;", "rm", "-rf", "/"}},
  };
  // Quotes group words and vanish, the other kind of quote inside them stays, and '' yields an
  // empty word. The semicolon remains part of its word, as no shell reads the text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(dos::SplitCommandLine(c.text), c.words);
  }
  unsetenv("OWT_PRINTER");
  // An unset variable and one of blanks both fall back to lp.
  EXPECT_EQ(dos::PrinterCommand(), std::vector<std::string>{"lp"});
  setenv("OWT_PRINTER", " ", 1);
  EXPECT_EQ(dos::PrinterCommand(), std::vector<std::string>{"lp"});
  unsetenv("OWT_PRINTER");
}

TEST(PrinterCommand, QueueFoundOnlyWhereItsProgramIs) {
  const struct {
    const char* command;
    bool found;
  } cases[] = {
      {"tee out.bin", true},             // a bare name along PATH
      {"/bin/sh -c true", true},         // a path as it stands
      {"/nonexistent/lp -d office", false},
      {"owt-no-such-queue-program", false},
      {"/etc/passwd", false},            // there, but no program
  };
  for (const auto& c : cases) {
    setenv("OWT_PRINTER", c.command, 1);
    EXPECT_EQ(dos::PrintQueueFound(), c.found) << c.command;
  }
  unsetenv("OWT_PRINTER");
}

}  // namespace

namespace {

// A queue program that never returns: the job is neither lost nor waited for
// without end.
TEST_F(PrinterDeviceTest, AHangingQueueProgramIsEndedAndTheJobSpooledOrCancelled) {
  using TAnswer = dos::TPrinterDevice::TWaitAnswer;
  struct Case {
    const char* what;
    const char* command;
    TAnswer answerAfterAWhile;  // what the wait check says after 300 ms
    int handOverMs;
    bool cancelled;
    bool spooled;
  } cases[] = {
      {"reads nothing: spooled once the hand-over time is up", "sleep 30", TAnswer::kWait, 100, false, true},
      {"reads nothing, Esc", "sleep 30", TAnswer::kCancel, 10000, true, false},
      {"took the whole job and hangs, Esc", "sh -c 'cat > got.bin; sleep 30'", TAnswer::kCancel, 100, true, false},
      {"took the whole job and hangs, quit", "sh -c 'cat > got.bin; sleep 30'", TAnswer::kSpool, 100, false, true},
  };
  for (const Case& c : cases) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    setenv("OWT_PRINTER", c.command, 1);
    dos::TPrinterDevice prn;
    prn.SetHandOverTime(std::chrono::milliseconds(c.handOverMs));
    const auto start = std::chrono::steady_clock::now();
    prn.SetWaitCheck([&] {
      bool late = std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300);
      return late ? c.answerAfterAWhile : TAnswer::kWait;
    });
    ASSERT_EQ(PrintJob(prn, AllBytes()), 0) << c.what;
    ASSERT_EQ(prn.Close(), 0) << c.what;
    EXPECT_EQ(prn.Cancelled(), c.cancelled) << c.what;
    EXPECT_EQ(prn.SpoolFile(), c.spooled ? "prn0001.spl" : "") << c.what;
    EXPECT_TRUE(prn.QueueFound()) << c.what;
    if (c.spooled) {
      EXPECT_EQ(ReadHost("prn0001.spl"), AllBytes()) << c.what;
    }
    EXPECT_FALSE(prn.IsOpen()) << c.what;
  }
}

}  // namespace
