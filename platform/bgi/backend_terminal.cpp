// The screen in the terminal the program runs in, while the text screen is
// suspended: a sixel image where the terminal draws sixel and holds the whole
// screen at a whole scale, colour half blocks where not. A frame goes out
// only when the picture changed, at most ten times a second.
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iterator>

#include "platform/bgi/backend.h"
#include "platform/bgi/device.h"
#include "platform/bgi/halfblocks.h"
#include "platform/bgi/sixel.h"
#include "platform/bgi/term_input.h"
#include "platform/bgi/term_query.h"
#include "platform/bgi/textcells.h"

namespace bgi::detail {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A terminal that never answers costs this once.
constexpr int kQueryTimeoutMs = 80;
// The rest of an escape sequence comes at once; a lone Esc is a key.
constexpr int kEscWaitMs = 30;
constexpr milliseconds kFramePeriod{100};
// xterm's default largest image, in pixels each way; it does not report it.
constexpr int kUntoldGraphicsLimit = 1000;
// No screen's character cell is larger, in pixels either way; a claim of
// more is no statement of a cell size.
constexpr int kLargestCell = 128;
// The track loop turns twice per frame sent at most: more turns would
// compute pictures no one sees. A key wakes the wait at once.
constexpr milliseconds kTurnPeriod{50};

volatile sig_atomic_t gResized = 0;
struct sigaction gPreviousWinch {};

// The text screen's library watches the size too: it is told as well.
void OnWinch(int sig, siginfo_t* info, void* context) {
  gResized = 1;
  if (gPreviousWinch.sa_flags & SA_SIGINFO) {
    if (gPreviousWinch.sa_sigaction) gPreviousWinch.sa_sigaction(sig, info, context);
  } else if (gPreviousWinch.sa_handler != SIG_DFL && gPreviousWinch.sa_handler != SIG_IGN &&
             gPreviousWinch.sa_handler) {
    gPreviousWinch.sa_handler(sig);
  }
}

// A crash while the picture is up gives the terminal back as it was (only
// write() and tcsetattr() are safe in a signal handler), then goes on as
// the signal would have.
constexpr int kFatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr char kRestore[] = "\033[0m\033[2J\033[?7h\033[?25h\033[?1049l";
struct sigaction gPreviousFatal[std::size(kFatalSignals)];
int gRestoreIn = -1, gRestoreOut = -1;
termios gRestoreTermios{};

void OnFatal(int sig) {
  if (gRestoreOut >= 0) {
    ssize_t r = write(gRestoreOut, kRestore, sizeof kRestore - 1);
    (void)r;
    tcsetattr(gRestoreIn, TCSANOW, &gRestoreTermios);
  }
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    if (kFatalSignals[i] == sig) sigaction(sig, &gPreviousFatal[i], nullptr);
  raise(sig);
}

void CatchFatalSignals(int in, int out, const termios& saved) {
  gRestoreIn = in;
  gRestoreOut = out;
  gRestoreTermios = saved;
  struct sigaction sa {};
  sa.sa_handler = OnFatal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &sa, &gPreviousFatal[i]);
}

void ReleaseFatalSignals() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &gPreviousFatal[i], nullptr);
  gRestoreOut = -1;
}

// Asked once per terminal device: its abilities do not change while the
// program runs on it.
struct TKnownTerminal {
  dev_t device = 0;
  bool known = false;
  TTermFacts facts;
};
TKnownTerminal gKnown;

enum class TMode { TooSmall, Sixel, Blocks };

class TTerminalBackend : public TBackend {
 public:
  TTerminalBackend(int inFd, int outFd) : in_(inFd), out_(outFd) {}
  ~TTerminalBackend() override { Close(); }

  bool Open(std::string& error) override {
    if (!isatty(in_) || !isatty(out_)) {
      error = "not a terminal";
      return false;
    }
    if (tcgetattr(in_, &saved_) != 0) {
      error = std::strerror(errno);
      return false;
    }
    termios raw = saved_;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(in_, TCSANOW, &raw);
    open_ = true;
    // Own screen, no cursor, no wrap (a cell in the last column of the last
    // row must not scroll the picture).
    Send("\033[?1049h\033[?25l\033[?7l\033[0m\033[2J");
    struct stat st {};
    fstat(out_, &st);
    if (!gKnown.known || gKnown.device != st.st_rdev) {
      gKnown.facts = QueryTerminal(in_, out_, kQueryTimeoutMs, input_, pendingKeys_);
      gKnown.device = st.st_rdev;
      gKnown.known = true;
    }
    facts_ = gKnown.facts;
    struct sigaction sa {};
    sa.sa_sigaction = OnWinch;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGWINCH, &sa, &gPreviousWinch);
    CatchFatalSignals(in_, out_, saved_);
    gResized = 1;
    nextTurn_ = Clock::now();
    return true;
  }

  void Close() override {
    if (!open_) return;
    open_ = false;
    sigaction(SIGWINCH, &gPreviousWinch, nullptr);
    ReleaseFatalSignals();
    Send(kRestore);
    tcsetattr(in_, TCSANOW, &saved_);
  }

  void Frame(const std::uint8_t* pixels, bool dirty, std::deque<std::uint8_t>& keys) override {
    pending_ = pending_ || dirty;
    Present(pixels);
    TakePendingKeys(keys);
    // Paced like a display: the loop turns at a steady rate.
    auto now = Clock::now();
    if (nextTurn_ < now) nextTurn_ = now;
    if (keys.empty()) ReadInput(nextTurn_, keys);
    nextTurn_ += kTurnPeriod;
    if (gone_) keys.push_back(27);
  }

  bool WaitKey(const std::uint8_t* pixels, std::deque<std::uint8_t>& keys) override {
    TakePendingKeys(keys);
    while (keys.empty()) {
      if (KeyWaitBroken() || gone_) return false;
      Present(pixels);
      ReadInput(Clock::now() + kFramePeriod, keys);
    }
    return true;
  }

 private:
  void Send(const char* s) { Send(s, std::strlen(s)); }
  void Send(const char* s, std::size_t n) {
    if (!WriteAll(out_, s, n)) gone_ = true;
  }

  void TakePendingKeys(std::deque<std::uint8_t>& keys) {
    keys.insert(keys.end(), pendingKeys_.begin(), pendingKeys_.end());
    pendingKeys_.clear();
  }

  // Reads what the terminal sent until a key came or the deadline passed.
  void ReadInput(Clock::time_point deadline, std::deque<std::uint8_t>& keys) {
    while (keys.empty() && !gone_ && !gResized) {
      auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
      if (left < 0) left = 0;
      // The rest of a sequence gets its moment even past the deadline.
      if (input_.Pending()) left = kEscWaitMs;
      pollfd p{in_, POLLIN, 0};
      int r = poll(&p, 1, static_cast<int>(left));
      if (r < 0 && errno == EINTR) return;  // a resize or a request to end
      if (r == 0) {
        if (input_.Pending()) {
          input_.Expire(keys);
          continue;
        }
        return;
      }
      if (r < 0) {
        gone_ = true;
        return;
      }
      char buf[512];
      ssize_t n = read(in_, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) {
        gone_ = true;  // the terminal has gone: every loop ends
        return;
      }
      input_.Feed(buf, static_cast<std::size_t>(n), keys);
      if (Clock::now() >= deadline && !input_.Pending()) return;
    }
  }

  void Layout() {
    gResized = 0;
    winsize ws{};
    if (ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
      ws.ws_col = 80;
      ws.ws_row = 24;
    }
    cols_ = ws.ws_col;
    rows_ = ws.ws_row;
    const TTerminalLimits& limits = Dev().terminalLimits;
    mode_ = TMode::Blocks;
    if (cols_ < limits.minCols || rows_ < limits.minRows) {
      mode_ = TMode::TooSmall;
    } else if (facts_.sixel) {
      int pxW = ws.ws_xpixel, pxH = ws.ws_ypixel;
      if (pxW <= 0 || pxH <= 0) {
        pxW = facts_.cellWidth * cols_;
        pxH = facts_.cellHeight * rows_;
      }
      if (pxW <= 0 || pxH <= 0) {
        pxW = facts_.areaWidth;
        pxH = facts_.areaHeight;
      }
      // The last row stays free: an image reaching it would scroll.
      const int cellH = pxH / rows_;
      scale_ = std::min(pxW / kScreenWidth, (pxH - cellH) / kScreenHeight);
      // A terminal shows no image larger than its limit; one that does not
      // tell its limit may have the smallest in common use.
      int maxW = facts_.graphicsWidth, maxH = facts_.graphicsHeight;
      if (maxW <= 0 || maxH <= 0) maxW = maxH = kUntoldGraphicsLimit;
      scale_ = std::min({scale_, maxW / kScreenWidth, maxH / kScreenHeight});
      // Window and image sizes are only claims: a larger scale than one
      // is taken only where the terminal states a cell size of a real
      // screen, and then no more than its cells hold (the last row free).
      const bool cellStated = facts_.cellWidth > 0 && facts_.cellWidth <= kLargestCell &&
                              facts_.cellHeight > 0 && facts_.cellHeight <= kLargestCell;
      if (cellStated)
        scale_ = std::min({scale_, facts_.cellWidth * cols_ / kScreenWidth,
                           facts_.cellHeight * (rows_ - 1) / kScreenHeight});
      else
        scale_ = std::min(scale_, 1);
      if (scale_ >= 1) mode_ = TMode::Sixel;
    }
    if (mode_ == TMode::Blocks) fit_ = FitBlocks(cols_, rows_);
    blocks_.Forget();
    shownOnce_ = false;
    Send("\033[0m\033[2J");
    if (mode_ == TMode::TooSmall) ShowTooSmall();
  }

  void ShowTooSmall() {
    const TTerminalLimits& limits = Dev().terminalLimits;
    std::vector<std::string> lines;
    if (limits.tooSmall) lines = limits.tooSmall(cols_, rows_);
    std::string out;
    int y = std::max(0, rows_ / 2 - 2);
    for (const std::string& l : lines) {
      std::string s = l.substr(0, static_cast<std::size_t>(std::max(cols_, 1)));
      out += "\033[" + std::to_string(++y) + ";" +
             std::to_string(std::max(0, (cols_ - static_cast<int>(s.size())) / 2) + 1) + "H" + s;
    }
    Send(out.data(), out.size());
  }

  void Present(const std::uint8_t* pixels) {
    if (gResized) Layout();
    if (mode_ == TMode::TooSmall || gone_) return;
    if (shownOnce_ && !pending_) return;
    const auto now = Clock::now();
    if (shownOnce_ && now - lastSent_ < kFramePeriod) return;  // sent at a later turn
    pending_ = false;
    if (shownOnce_ && std::memcmp(pixels, shown_.data(), shown_.size()) == 0) return;
    std::memcpy(shown_.data(), pixels, shown_.size());
    outBuf_.clear();
    if (mode_ == TMode::Sixel) {
      outBuf_ = "\033[H";
      if (!sixel_.Encode(pixels, scale_, outBuf_)) {
        mode_ = TMode::Blocks;  // the encoder is not to be had: blocks do
        fit_ = FitBlocks(cols_, rows_);
        outBuf_.clear();
      }
    }
    if (mode_ == TMode::Blocks) {
      ScaleToBlocks(pixels, fit_, scaled_);
      blocks_.Paint(scaled_, fit_, outBuf_, PlaceTexts(ScreenTexts(), fit_));
    }
    Send(outBuf_.data(), outBuf_.size());
    lastSent_ = now;
    shownOnce_ = true;
  }

  int in_, out_;
  termios saved_{};
  bool open_ = false;
  bool gone_ = false;
  TTermInput input_;
  TTermFacts facts_;
  std::deque<std::uint8_t> pendingKeys_;
  TMode mode_ = TMode::Blocks;
  int cols_ = 0, rows_ = 0;
  int scale_ = 1;
  TBlockFit fit_;
  TBlockPainter blocks_;
  TSixelEncoder sixel_;
  std::vector<std::uint8_t> scaled_;
  std::string outBuf_;
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> shown_{};
  bool shownOnce_ = false;
  bool pending_ = true;
  Clock::time_point lastSent_{};
  Clock::time_point nextTurn_{};
};

}  // namespace

void ForgetTerminalFacts() { gKnown = TKnownTerminal{}; }

std::unique_ptr<TBackend> MakeTerminalBackend(int inFd, int outFd) {
  return std::make_unique<TTerminalBackend>(inFd, outFd);
}

}  // namespace bgi::detail
