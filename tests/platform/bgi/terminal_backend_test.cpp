// The terminal backend on a pseudo-terminal: the test is the terminal,
// reading what the backend sends and typing or answering on the other side.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/bgi/backend.h"
#include "tests/platform/bgi/screen_fixture.h"

using namespace bgi;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the terminal backend against a pseudo-terminal whose other side the test holds. A
// background thread collects what the backend sends, Type puts keys or replies into its input, and
// Sent takes the output once it has gone quiet. A test sets the size and types replies before
// Open, then calls Frame and looks in the output for sixel images or for this half block, the sign
// of the fallback drawing. What is learnt of a terminal outlives a backend, so it is forgotten
// wherever a fresh set of replies has to count.
const std::string kHalfBlock = "\xE2\x96\x80";

// The backend gets the slave side for both input and output, while the test reads, writes and
// resizes through the master side. Output is shared between two threads and guarded by mutex_; the
// rest belongs to the test's thread, apart from stop_ and the reader's use of master_.
class TerminalBackend : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process. The slave can be opened only after grantpt and unlockpt.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    // Typed bytes are not echoed back while the backend sets itself up.
    termios t;
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    // Zero pixel sizes mean that the terminal does not tell them, so by default a test starts with
    // cells alone.
    Resize(100, 40, 0, 0);
    SetTerminalLimits({80, 25, [](int cols, int rows) {
                         return std::vector<std::string>{"too small:", std::to_string(cols) + " x " + std::to_string(rows)};
                       }});
    detail::ForgetTerminalFacts();
    reader_ = std::thread([this] { Read(); });
    // Two fields of colour, green up to x = 300 and blue beyond, give the frames something to
    // show.
    SetFillStyle(kSolidFill, Blue);
    Bar(0, 0, 639, 479);
    SetFillStyle(kSolidFill, Green);
    Bar(0, 0, 300, 479);
  }
  void TearDown() override {
    // Closed while the reader still runs, so that the closing output is drained. The reader is
    // then stopped and joined before the descriptors it polls are closed. The checks let this work
    // after a SetUp that stopped halfway.
    if (backend_) backend_->Close();
    backend_.reset();
    SetTerminalLimits({});
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    ScreenTest::TearDown();
  }

  // Takes columns first, while winsize holds rows first. The new size is seen by whoever asks the
  // slave side, but no SIGWINCH reaches this process, as the pseudo-terminal is not its
  // controlling terminal.
  void Resize(int cols, int rows, int xpixel, int ypixel) {
    winsize ws{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols),
               static_cast<unsigned short>(xpixel), static_cast<unsigned short>(ypixel)};
    ioctl(master_, TIOCSWINSZ, &ws);
  }
  // Bytes typed before Open wait in the terminal's input queue, so a reply can be ready before the
  // backend asks for it.
  void Type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // All the backend sent until it was quiet for a moment. A terminal reads
  // all the time: a reader drains the other side, so writes never block.
  std::string Sent() {
    for (;;) {
      std::size_t before = Received().size();
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      // The comparison and the taking share one lock, so no byte can arrive between them and be
      // lost. Output that comes later is left for the next call, and a call takes 40 ms at the
      // least.
      std::lock_guard<std::mutex> lock(mutex_);
      if (received_.size() == before) return std::exchange(received_, {});
    }
  }
  std::string Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  void Read() {
    char buf[65536];
    pollfd p{master_, POLLIN, 0};
    while (!stop_) {
      // The 20 ms limit lets the loop notice stop_ soon even when nothing is sent.
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      received_.append(buf, static_cast<size_t>(n));
    }
  }
  // Makes a new backend at each call, so a reopening shows what is remembered outside the object.
  bool Open() {
    backend_ = detail::MakeTerminalBackend(slave_, slave_);
    std::string error;
    return backend_->Open(error);
  }
  void Frame() {
    backend_->Frame(ScreenPixels(), true, keys_);
  }
  // Empties the queue as well, so the next check sees just the keys that came after this one.
  std::string Keys() {
    std::string k(keys_.begin(), keys_.end());
    keys_.clear();
    return k;
  }

  int master_ = -1, slave_ = -1;
  std::unique_ptr<detail::TBackend> backend_;
  std::deque<std::uint8_t> keys_;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string received_;
};

}  // namespace

TEST_F(TerminalBackend, ATerminalThatNeverAnswersGetsBlocksAfterTheTimeout) {
  const auto start = Clock::now();
  ASSERT_TRUE(Open());
  const auto waited = Clock::now() - start;
  // Bounded, not measured: the wait ends on its own, the terminal silent.
  EXPECT_LT(waited, std::chrono::seconds(1));
  const std::string setup = Sent();
  EXPECT_NE(setup.find("\033[?1049h"), std::string::npos) << "its own screen";
  EXPECT_NE(setup.find("\033[c"), std::string::npos) << "the device attributes asked";
  Frame();
  const std::string frame = Sent();
  EXPECT_NE(frame.find(kHalfBlock), std::string::npos);
  EXPECT_EQ(frame.find("\033P"), std::string::npos) << "no sixel";
  // The next opening on the same terminal does not ask again.
  backend_->Close();
  // Drops what closing sent, so that the search below covers the second opening alone.
  Sent();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Sent().find("\033[c"), std::string::npos);
}

TEST_F(TerminalBackend, ATerminalThatDrawsSixelGetsTheScreenAtAWholeScale) {
  // Without a raster the case expects half blocks. The scale is the largest whole one that fits
  // both the window and the image limit: 160 x 66 cells of 9 x 15 pixels make 1440 x 990, which
  // holds 640 x 480 twice (1280 x 960) but not three times. With a limit of 1000 x 1000 the scale
  // falls to 1.
  struct Case {
    const char* name;
    int cols, rows, xpixel, ypixel;
    // Replies as typed: the cell size with its height first (15;9 is 9 wide and 15 high), the
    // largest image with its width first, then the device attributes, where a 4 after the first
    // number stands for sixel.
    std::string answer;
    const char* raster;  // the image's size as its raster attributes give it
  } const cases[] = {
      {"pixels from the terminal size", 100, 40, 800, 600, "\033[?62;4;22c", "\"1;1;640;480"},
      {"pixels from the cell size reply", 160, 66, 0, 0, "\033[6;15;9t\033[?2;0;2000;2000S\033[?64;4c",
       "\"1;1;1280;960"},
      {"no larger than the terminal shows whole", 160, 66, 0, 0, "\033[6;15;9t\033[?2;0;1000;1000S\033[?64;4c",
       "\"1;1;640;480"},
      {"no larger than the smallest limit where none is told", 160, 66, 0, 0, "\033[6;15;9t\033[?64;4c",
       "\"1;1;640;480"},
      // Claims of a huge window and image limit: the stated cell size
      // decides, and without one the scale is 1.
      {"a huge window, cells stated", 160, 66, 100000, 100000, "\033[6;15;9t\033[?2;0;100000;100000S\033[?64;4c",
       "\"1;1;1280;960"},
      {"a huge window, no cells stated", 160, 66, 30000, 30000, "\033[?2;0;100000;100000S\033[?64;4c",
       "\"1;1;640;480"},
      {"a huge window, cells beyond belief", 160, 66, 30000, 30000,
       "\033[6;1000;1000t\033[?2;0;100000;100000S\033[?64;4c", "\"1;1;640;480"},
      {"not even one scale shown whole: blocks", 160, 66, 0, 0, "\033[6;15;9t\033[?2;0;600;400S\033[?64;4c", nullptr},
      {"too few pixels for one scale: blocks", 100, 40, 700, 400, "\033[?62;4c", nullptr},
      {"no sixel attribute: blocks", 100, 40, 800, 600, "\033[?62;22c", nullptr},
  };
  for (const Case& c : cases) {
    // Without this the second case would be judged by the replies to the first.
    detail::ForgetTerminalFacts();
    Resize(c.cols, c.rows, c.xpixel, c.ypixel);
    Type(c.answer);
    ASSERT_TRUE(Open()) << c.name;
    Sent();
    Frame();
    const std::string frame = Sent();
    if (c.raster) {
      EXPECT_NE(frame.find("\033[H\033P"), std::string::npos) << c.name << ": top left, then the image";
      EXPECT_NE(frame.find(c.raster), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(frame.find("\033P"), std::string::npos) << c.name;
      EXPECT_NE(frame.find(kHalfBlock), std::string::npos) << c.name;
    }
    backend_->Close();
    Sent();
  }
}

TEST_F(TerminalBackend, TypedKeysArriveAsPcKeystrokes) {
  ASSERT_TRUE(Open());
  Sent();
  Type("\033OQ5\033[A");
  // The bytes may arrive over more than one read, so several turns are allowed. F2 gives 0 and 60,
  // the digit one byte, Up 0 and 72: five bytes in all.
  for (int i = 0; i < 20 && keys_.size() < 5; ++i) Frame();
  // The literal is split because \x3c would take the 5 as a further hex digit, and its length is
  // given because it holds zeros.
  EXPECT_EQ(Keys(), std::string("\0\x3c" "5\0\x48", 5));
  // A lone Esc is the key once nothing follows it.
  Type("\033");
  for (int i = 0; i < 50 && keys_.empty(); ++i) Frame();
  EXPECT_EQ(Keys(), "\x1b");
  // A key wait takes what is typed.
  Type("x");
  EXPECT_TRUE(backend_->WaitKey(ScreenPixels(), keys_));
  EXPECT_EQ(Keys(), "x");
}

TEST_F(TerminalBackend, FramesGoOutOnlyForAChangedPictureAndAtMostTenASecond) {
  ASSERT_TRUE(Open());
  Sent();
  Frame();
  EXPECT_NE(Sent().find(kHalfBlock), std::string::npos);
  // The same picture again: nothing, however often asked.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Sent(), "");

  // A picture that changes at every turn goes out ten times a second at most.
  int frames = 0;
  const auto start = Clock::now();
  std::string out;
  // Sent takes at least 40 ms, so up to 13 changed pictures are offered in the half second.
  for (int i = 0; Clock::now() - start < std::chrono::milliseconds(500); ++i) {
    PutPixel(400 + i % 200, 200, i % 2 ? Yellow : White);
    Frame();
    out += Sent();
  }
  for (size_t p = out.find(kHalfBlock); p != std::string::npos; p = out.find(kHalfBlock, p + 1)) ++frames;
  EXPECT_GE(frames, 1);
  // One frame at the start and one each 100 ms after it, up to 500 ms, make six.
  EXPECT_LE(frames, 6);
}

TEST_F(TerminalBackend, ATerminalTooSmallSaysSoUntilItIsLargerAgain) {
  ASSERT_TRUE(Open());
  Frame();
  Sent();
  Resize(60, 20, 0, 0);
  // Raised by hand, since resizing this pseudo-terminal sends the test process no signal.
  std::raise(SIGWINCH);
  Frame();
  std::string small = Sent();
  EXPECT_NE(small.find("too small:"), std::string::npos) << small;
  EXPECT_NE(small.find("60 x 20"), std::string::npos) << small;
  EXPECT_EQ(small.find(kHalfBlock), std::string::npos);
  Resize(120, 40, 0, 0);
  std::raise(SIGWINCH);
  Frame();
  const std::string again = Sent();
  EXPECT_NE(again.find("\033[2J"), std::string::npos);
  // 120 x 40 cells hold 106 x 80 block pixels.
  int cells = 0;
  for (size_t p = again.find(kHalfBlock); p != std::string::npos; p = again.find(kHalfBlock, p + 1)) ++cells;
  // 40 rows of two pixels are 80 high, and 80 * 640 / 480 = 106.67 is cut to 106 wide. After the
  // clearing all the cells must be sent again, not just the changed ones.
  EXPECT_EQ(cells, 106 * 40);
}

// A child process opens the backend and aborts; the parent then looks at the terminal it left. It
// uses no fixture, so no reader thread runs at the fork, and the output is read after the child
// has ended.
TEST(TerminalBackendCrash, ACrashGivesTheTerminalBackAsItWas) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios cooked;
  tcgetattr(slave, &cooked);
  // Line mode is switched on first, so that its return can be told from the raw state of an open
  // backend.
  cooked.c_lflag |= ICANON;
  cooked.c_lflag &= ~ECHO;  // the queries are not typed back
  tcsetattr(slave, TCSANOW, &cooked);
  detail::ForgetTerminalFacts();
  pid_t pid = fork();
  if (pid == 0) {
    rlimit none{0, 0};
    // The abort is intended, so it should leave no core file.
    setrlimit(RLIMIT_CORE, &none);
    auto backend = detail::MakeTerminalBackend(slave, slave);
    std::string error;
    // _exit skips the exit handlers and buffers copied from the parent, and the 2 appears in the
    // message of the failing assertion.
    if (!backend->Open(error)) _exit(2);
    std::abort();
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGABRT) << "the crash goes on as a crash";
  std::string out;
  char buf[4096];
  pollfd p{master, POLLIN, 0};
  // The parent still holds the slave open, so the end of the output shows as 50 ms of quiet and
  // not as a hang-up.
  while (poll(&p, 1, 50) > 0) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  EXPECT_NE(out.find("\033[?1049h"), std::string::npos);
  const std::string restore = "\033[?25h\033[?1049l";
  // Keeps the subtraction below from wrapping round when little was sent.
  ASSERT_GE(out.size(), restore.size());
  EXPECT_EQ(out.substr(out.size() - restore.size()), restore) << "the cursor and the screen given back last";
  termios now;
  // The modes belong to the terminal and not to a process, so the parent sees here what the
  // child's last moments left.
  tcgetattr(slave, &now);
  EXPECT_TRUE(now.c_lflag & ICANON) << "the line mode is back";
  close(slave);
  close(master);
}
