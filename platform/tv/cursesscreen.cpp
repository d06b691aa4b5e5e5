/*
 * Shows the program's grid of character cells on a terminal through ncurses, and turns keys and
 * mouse reports into events. Show compares each frame with the cells drawn before and writes only
 * the differences, unless a full redraw is due; WaitEvent delivers at most one event per call.
 * What is needed to give the terminal back after a crash lives in globals, because a signal
 * handler has no object to ask. Start fills them before it sets gActive, and that flag is cleared
 * whenever the terminal has been given back, so it is not restored twice.
 */
#include "platform/tv/cursesscreen.h"

// Must precede the curses header, which declares the wide-character calls used below, such as
// get_wch and setcchar, only when this is set.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <langinfo.h>
#include <deque>
#include <map>
#include <string>
#include <vector>
#include <termios.h>
#include <unistd.h>

#include "platform/tv/acsglyphs.h"
#include "platform/tv/cp437.h"
#include "platform/tv/keys.h"
#include "platform/tv/quitrequest.h"

namespace tv {

// Turns a PC attribute into what the terminal can show. With 16 colours 0x1E becomes foreground 11
// on background 4; with 8 it becomes bold 3 on 4, and the background's bright bit is lost.
TTermColor MapAttribute(uint8_t attr, int colors) {
  // PC colour order is black, blue, green, cyan, red, magenta, brown, grey;
  // curses orders red and blue the other way round.
  static constexpr int kToCurses[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
  TTermColor c{};
  if (colors >= 16) {
    c.fg = kToCurses[fg & 7] + (fg & 8);
    c.bg = kToCurses[bg & 7] + (bg & 8);  // bright backgrounds, no blink
  } else if (colors >= 8) {
    c.fg = kToCurses[fg & 7];
    c.bg = kToCurses[bg & 7];
    c.bold = (fg & 8) != 0;
  } else {
    c.fg = 7;
    c.bg = 0;
    // Without colours, a background that is not black and is at least as high as the foreground is
    // shown in reverse: 0x70 is reversed, 0x1E is only bold. Blue on black, 0x01, is underlined.
    c.reverse = (bg & 7) != 0 && (bg & 7) >= (fg & 7);
    c.bold = (fg & 8) != 0;
    c.underline = !c.reverse && (fg & 7) == 1;
  }
  return c;
}

std::vector<std::string> TooSmallMessage(int cols, int rows) {
  return {
      "This program needs a terminal of at least " + std::to_string(kMinScreenCols) + " x " +
          std::to_string(kMinScreenRows) + " characters;",
      "this one is " + std::to_string(cols) + " x " + std::to_string(rows) + ".",
      "Please make the window larger.",
  };
}

namespace {

// Restoring the terminal from a signal handler may only use write() and
// tcsetattr(), so the strings are copied out of terminfo beforehand.
volatile sig_atomic_t gActive = 0;
char gRestore[256];
size_t gRestoreLen = 0;
struct termios gSavedTermios;
bool gHaveTermios = false;
int gOutFd = STDOUT_FILENO;
int gInFd = STDIN_FILENO;

void EmergencyRestore() {
  if (!gActive) return;
  // Cleared before the work, so a second fatal signal during the restore does not start it again.
  gActive = 0;
  if (gRestoreLen) {
    ssize_t r = write(gOutFd, gRestore, gRestoreLen);
    (void)r;
  }
  if (gHaveTermios) tcsetattr(gInFd, TCSANOW, &gSavedTermios);
}

// A crash leaves the program's state in doubt: the terminal is given back,
// nothing is saved.
constexpr int kFatalSignals[] = {SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnFatalSignal(int sig) {
  EmergencyRestore();
  // With the default action back, raising the signal again ends the process by that same signal,
  // so its parent sees the true cause.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnBrokenPipe(int) {}

// A write to a terminal or pipe that has gone fails with EPIPE instead of
// ending the program. A handler that does nothing, not SIG_IGN: programs
// started from here get the default action back.
void IgnoreBrokenPipes() {
  struct sigaction sa {};
  sa.sa_handler = OnBrokenPipe;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGPIPE, &sa, nullptr);
}

void AppendCap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr answers null for a capability the terminal lacks and -1 for a name that is not a
  // string capability.
  if (!s || s == reinterpret_cast<char*>(-1)) return;
  size_t n = std::strlen(s);
  // A string that does not fit is left out whole, since part of an escape sequence could garble
  // the terminal.
  if (gRestoreLen + n >= sizeof gRestore) return;
  std::memcpy(gRestore + gRestoreLen, s, n);
  gRestoreLen += n;
}

void AppendRaw(const char* s) {
  size_t n = std::strlen(s);
  if (gRestoreLen + n >= sizeof gRestore) return;
  std::memcpy(gRestore + gRestoreLen, s, n);
  gRestoreLen += n;
}

constexpr int kMinCols = kMinScreenCols;
constexpr int kMinRows = kMinScreenRows;
constexpr int kEscWaitMs = 30;
constexpr int kDoubleClickMs = 400;

// Owns the curses screen from construction to destruction. Both streams are borrowed and are not
// closed here.
class TCursesScreen : public TScreenBackend {
public:
  TCursesScreen(FILE* out, FILE* in) : out_(out), in_(in) {
    Start();
    WaitForMinimumSize(true);
  }
  ~TCursesScreen() override { Stop(); }

  TPoint Size() const override { return {COLS, LINES}; }
  bool HasColor() const override { return colors_ >= 8; }
  void Show(const std::vector<TScreenCell>& cells, TPoint size, TPoint cursor, bool cursorVisible,
            bool cursorBlock) override;
  bool WaitEvent(TEvent& event, int timeoutMs) override;
  bool TakeResize() override {
    bool r = resized_;
    resized_ = false;
    return r;
  }
  void Suspend() override;
  void Resume() override;
  void Bell() override {
    if (screen_ && !suspended_) beep();
  }

private:
  void Start();
  void Stop();
  void WaitForMinimumSize(bool atStart);
  short PairFor(const TTermColor& c);
  uint16_t MapKey(int code) const;
  bool MouseEventFrom(TEvent& event);
  void LearnExtendedKeys();

  FILE* out_;
  FILE* in_;
  SCREEN* screen_ = nullptr;
  // 0 means monochrome, either because the terminal has no colours or because NO_COLOR asks for
  // none.
  int colors_ = 0;
  bool utf8_ = true;
  // The cells as last drawn, row by row, against which Show compares the next frame.
  std::vector<TScreenCell> shown_;
  TPoint shownSize_;
  bool forceAll_ = true;
  bool resized_ = false;
  bool suspended_ = false;
  std::map<int, short> pairs_;
  // Starts at 1 because curses keeps pair 0 for the terminal's default colours.
  short nextPair_ = 1;
  std::map<int, uint16_t> extendedKeys_;
  // The button held down, remembered because motion events take their button from here.
  uint8_t buttons_ = 0;
  TPoint lastPress_{-1, -1};
  // So far in the past that the first press cannot count as the second half of a double click.
  long long lastPressMs_ = -1000000;
  // -1 stands for unknown and makes the next Show set the cursor shape.
  int lastCursorMode_ = -1;
  std::deque<TEvent> queued_;
};

// The monotonic clock does not jump when the system time is set, so double clicks are timed
// correctly.
long long NowMs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

namespace {
// Tries the conversion with a fresh state; an error means the locale's character set lacks the
// character.
bool InLocale(char32_t c) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(c), &state) != static_cast<std::size_t>(-1);
}
}  // namespace

void TCursesScreen::Start() {
  // The terminal shows the user's locale: outside UTF-8 the lines are
  // drawn with the terminal's own line drawing set, not UTF-8 bytes it
  // would show as garbage.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  gOutFd = fileno(out_);
  gInFd = fileno(in_);
  // Must be read before newterm and raw change the modes, or a crash would restore the wrong ones.
  gHaveTermios = tcgetattr(gInFd, &gSavedTermios) == 0;
  screen_ = newterm(nullptr, out_, in_);
  if (!screen_) {
    std::fprintf(stderr, "Cannot use this terminal (TERM=%s).\n", std::getenv("TERM") ? std::getenv("TERM") : "");
    std::exit(1);
  }
  set_term(screen_);
  set_escdelay(25);
  // In raw mode Ctrl-C and Ctrl-Z arrive as ordinary characters instead of signals.
  raw();
  noecho();
  // Keeps Enter as carriage return, so it can be told apart from Ctrl-J.
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(0);
  // NO_COLOR (set and not empty) asks for the terminal's own colours: the
  // desktop then shows in monochrome attributes (bold, reverse, underline).
  const char* noColor = std::getenv("NO_COLOR");
  if (has_colors() && (noColor == nullptr || *noColor == '\0')) {
    start_color();
    colors_ = COLORS;
  }
  mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
  // Stops curses from waiting to join a press and a release into a click; both are reported at
  // once, and double clicks are worked out in MouseEventFrom.
  mouseinterval(0);
  LearnExtendedKeys();

  gRestoreLen = 0;
  AppendRaw("\033[?1000l\033[?1002l\033[?1003l\033[?1006l");
  AppendCap("sgr0");
  AppendCap("cnorm");
  AppendCap("rmcup");
  // Set only once the restore string is complete, so a handler cannot send half of it.
  gActive = 1;
  for (int sig : kFatalSignals) std::signal(sig, OnFatalSignal);
  // Asked to end, the program saves its work and then gives the terminal
  // back; a terminal that has gone makes writes fail, never kills.
  CatchQuitSignals();
  IgnoreBrokenPipes();
  static bool atExitSet = false;
  // The exit function is registered once per process, however many screens are opened. It covers
  // exits that do not destroy the screen, and does nothing once gActive is clear.
  if (!atExitSet) {
    atExitSet = true;
    std::atexit([] {
      if (gActive) {
        endwin();
        gActive = 0;
      }
    });
  }
  forceAll_ = true;
}

void TCursesScreen::Stop() {
  // Makes a second call harmless, as screen_ is null after the first.
  if (!screen_) return;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  gActive = 0;
  for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
  ReleaseQuitSignals();
}

// Curses has no fixed codes for these Ctrl combinations; it numbers them at run time. The
// terminal's own sequence is looked up by name, and key_defined gives the code that get_wch will
// return for it.
void TCursesScreen::LearnExtendedKeys() {
  struct {
    const char* cap;
    uint16_t key;
  } const table[] = {
      {"kLFT5", kbCtrlLeft}, {"kRIT5", kbCtrlRight}, {"kHOM5", kbCtrlHome}, {"kEND5", kbCtrlEnd},
      {"kPRV5", kbCtrlPgUp}, {"kNXT5", kbCtrlPgDn}, {"kDC5", kbCtrlDel},   {"kIC5", kbCtrlIns},
  };
  for (const auto& t : table) {
    char* s = tigetstr(const_cast<char*>(t.cap));
    if (!s || s == reinterpret_cast<char*>(-1)) continue;
    int code = key_defined(s);
    if (code > 0) extendedKeys_[code] = t.key;
  }
}

// Holds the program until the terminal is large enough. COLS and LINES change as get_wch takes in
// a resize, so each pass of the loop measures and draws again, at least every 250 ms.
void TCursesScreen::WaitForMinimumSize(bool atStart) {
  bool waited = false;
  while (COLS < kMinCols || LINES < kMinRows) {
    waited = true;
    erase();
    std::vector<std::string> message = TooSmallMessage(COLS, LINES);
    if (atStart) message.push_back("(Ctrl-C quits.)");
    int y = std::max(0, LINES / 2 - 2);
    for (const std::string& l : message) {
      std::string s = l.substr(0, static_cast<size_t>(std::max(COLS, 1)));
      // Centres the line: 20 characters on 60 columns start at column 20. A line wider than the
      // terminal was cut above and starts at 0.
      mvaddstr(y++, std::max(0, (COLS - static_cast<int>(s.size())) / 2), s.c_str());
    }
    refresh();
    timeout(250);
    wint_t ch;
    int r = get_wch(&ch);
    // Nothing is loaded yet at the start, so leaving loses nothing; later
    // the quit goes on with the screen as small as it is.
    bool quit = QuitRequested();
    // Raw mode delivers Ctrl-C as character 3, so it has to be recognised here. Stop runs before
    // exit, so the terminal is already given back when the exit function runs.
    if (atStart && ((r == OK && ch == 3) || quit)) {
      Stop();
      std::exit(1);
    }
    if (quit) return;
  }
  // The message has overwritten the screen, so the cells in shown_ no longer match it and all must
  // be drawn again.
  if (waited) {
    clear();
    forceAll_ = true;
  }
}

short TCursesScreen::PairFor(const TTermColor& c) {
  if (colors_ < 8) return 0;
  // Both colours are below 16, so each combination has its own key: background 4 with foreground
  // 11 gives 75.
  int key = c.bg * 16 + c.fg;
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  // Pairs are created on first use and kept. When the terminal has no more, further combinations
  // fall back to the default colours.
  if (nextPair_ >= COLOR_PAIRS) return 0;
  short p = nextPair_++;
  init_pair(p, static_cast<short>(c.fg), static_cast<short>(c.bg));
  pairs_[key] = p;
  return p;
}

void TCursesScreen::Show(const std::vector<TScreenCell>& cells, TPoint size, TPoint cursor, bool cursorVisible,
                         bool cursorBlock) {
  if (suspended_ || !screen_) return;
  if (size != shownSize_ || shown_.size() != cells.size()) {
    shown_.assign(cells.size(), TScreenCell{0, 0});
    shownSize_ = size;
    forceAll_ = true;
  }
  int cols = std::min(size.x, COLS), rows = std::min(size.y, LINES);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < cols; ++x) {
      // Steps by the frame's width, not the terminal's, as the two can differ around a resize. In
      // an 80-column frame, row 2, column 5 is cell 165.
      size_t i = static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x);
      const TScreenCell& cell = cells[i];
      if (!forceAll_ && shown_[i] == cell) continue;
      shown_[i] = cell;
      TTermColor tc = MapAttribute(cell.attr, colors_);
      attr_t a = A_NORMAL;
      if (tc.bold) a |= A_BOLD;
      if (tc.reverse) a |= A_REVERSE;
      if (tc.underline) a |= A_UNDERLINE;
      wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
      if (!utf8_) {
        const TNarrowGlyph g = NarrowGlyph(cell.ch, InLocale);
        if (g.acs != 0) {
          // The line drawing entry packs character and attributes into one value. setcchar wants
          // them apart, and without the alternate set bit a plain letter would show instead of a
          // line.
          const chtype line = NCURSES_ACS(g.acs);
          wc[0] = static_cast<wchar_t>(line & A_CHARTEXT);
          a |= line & A_ALTCHARSET;
        } else {
          wc[0] = g.wide != 0 ? static_cast<wchar_t>(g.wide) : static_cast<wchar_t>(g.ascii);
        }
      }
      cchar_t cc;
      setcchar(&cc, wc, a, PairFor(tc), nullptr);
      mvadd_wch(y, x, &cc);
    }
  }
  forceAll_ = false;
  int mode = cursorVisible ? (cursorBlock ? 2 : 1) : 0;
  // Comes after the drawing, since writing cells moves the cursor.
  if (cursorVisible) move(cursor.y, cursor.x);
  if (mode != lastCursorMode_) {
    curs_set(mode);
    lastCursorMode_ = mode;
  }
  refresh();
}

uint16_t TCursesScreen::MapKey(int code) const {
  switch (code) {
    case KEY_UP: return kbUp;
    case KEY_DOWN: return kbDown;
    case KEY_LEFT: return kbLeft;
    case KEY_RIGHT: return kbRight;
    case KEY_HOME: return kbHome;
    case KEY_END: return kbEnd;
    case KEY_PPAGE: return kbPgUp;
    case KEY_NPAGE: return kbPgDn;
    case KEY_IC: return kbIns;
    case KEY_DC: return kbDel;
    case KEY_BACKSPACE: return kbBack;
    case KEY_ENTER: return kbEnter;
    case KEY_BTAB: return kbShiftTab;
    // Shift with an arrow, Home or End gives the plain key code; the shift is not passed on in the
    // event.
    case KEY_SLEFT: return kbLeft;
    case KEY_SRIGHT: return kbRight;
    case KEY_SHOME: return kbHome;
    case KEY_SEND: return kbEnd;
    case KEY_SDC: return kbShiftDel;
    case KEY_SIC: return kbShiftIns;
    default: break;
  }
  // Function keys carry their code in the high byte: F3 gives 0x3B + 2 = 0x3D, so 0x3D00.
  if (code >= KEY_F(1) && code <= KEY_F(10)) return static_cast<uint16_t>((0x3B + code - KEY_F(1)) << 8);
  if (code == KEY_F(11)) return kbF11;
  if (code == KEY_F(12)) return kbF12;
  // Terminals with twelve function keys commonly report Shift+F1 as F13, Ctrl+F1 as F25 and Alt+F1
  // as F49, so each range gets its own base. F14 becomes 0x5500.
  if (code >= KEY_F(13) && code <= KEY_F(22)) return static_cast<uint16_t>((0x54 + code - KEY_F(13)) << 8);
  if (code >= KEY_F(25) && code <= KEY_F(34)) return static_cast<uint16_t>((0x5E + code - KEY_F(25)) << 8);
  if (code >= KEY_F(49) && code <= KEY_F(58)) return static_cast<uint16_t>((0x68 + code - KEY_F(49)) << 8);
  auto it = extendedKeys_.find(code);
  if (it != extendedKeys_.end()) return it->second;
  return kbNoKey;
}

bool TCursesScreen::MouseEventFrom(TEvent& event) {
  MEVENT me;
  if (getmouse(&me) != OK) return false;
  event = TEvent();
  event.mouse.where = {me.x, me.y};
  mmask_t b = me.bstate;
  if (b & (BUTTON1_PRESSED | BUTTON3_PRESSED | BUTTON2_PRESSED)) {
    event.what = evMouseDown;
    buttons_ = (b & BUTTON1_PRESSED) ? mbLeftButton : (b & BUTTON3_PRESSED) ? mbRightButton : mbMiddleButton;
    event.mouse.buttons = buttons_;
    long long now = NowMs();
    // A second press on the same cell within 400 ms is a double click. The time is then reset, so
    // a third quick press counts as a single one again.
    if (event.mouse.where == lastPress_ && now - lastPressMs_ <= kDoubleClickMs) {
      event.mouse.eventFlags = meDoubleClick;
      lastPressMs_ = -1000000;
    } else {
      lastPressMs_ = now;
    }
    lastPress_ = event.mouse.where;
  } else if (b & (BUTTON1_RELEASED | BUTTON2_RELEASED | BUTTON3_RELEASED)) {
    event.what = evMouseUp;
    buttons_ = 0;
  } else if (b & (BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED)) {
    // Terminals that only report clicks: a press now, the release next.
    event.what = evMouseDown;
    event.mouse.buttons = mbLeftButton;
    if (b & BUTTON1_DOUBLE_CLICKED) event.mouse.eventFlags = meDoubleClick;
    TEvent up = event;
    up.what = evMouseUp;
    up.mouse.buttons = 0;
    up.mouse.eventFlags = 0;
    queued_.push_back(up);
  } else if (b & REPORT_MOUSE_POSITION) {
    event.what = evMouseMove;
    event.mouse.buttons = buttons_;
    event.mouse.eventFlags = meMouseMoved;
  } else {
    return false;
  }
  if (b & BUTTON_SHIFT) event.mouse.controlKeyState |= kbShift;
  if (b & BUTTON_CTRL) event.mouse.controlKeyState |= kbCtrlShift;
  if (b & BUTTON_ALT) event.mouse.controlKeyState |= kbAltShift;
  return true;
}

// False means no event: the time ran out, the input has no meaning here, the size changed, the
// screen is suspended or a quit was requested.
bool TCursesScreen::WaitEvent(TEvent& event, int timeoutMs) {
  if (suspended_ || !screen_ || QuitRequested()) return false;
  // A release made up for a click report goes out before new input is read, so it directly follows
  // its press.
  if (!queued_.empty()) {
    event = queued_.front();
    queued_.pop_front();
    return true;
  }
  timeout(timeoutMs);
  wint_t ch;
  int r = get_wch(&ch);
  if (r == ERR) return false;
  if (r == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) {
      WaitForMinimumSize(false);
      forceAll_ = true;
      // A resize is not an event; the caller learns of it from TakeResize, which reports it once.
      resized_ = true;
      return false;
    }
    if (ch == KEY_MOUSE) return MouseEventFrom(event);
    uint16_t k = MapKey(static_cast<int>(ch));
    if (k == kbNoKey) return false;
    event = TEvent::Key(k);
    return true;
  }
  if (ch == 27) {
    // A key right after ESC is the terminal's way of sending Alt+key.
    timeout(kEscWaitMs);
    wint_t c2;
    int r2 = get_wch(&c2);
    if (r2 == ERR) {
      event = TEvent::Key(kbEsc);
      return true;
    }
    if (r2 == KEY_CODE_YES) {
      uint16_t k = MapKey(static_cast<int>(c2));
      // Moves a plain function key to its Alt code: F1, 0x3B00, plus 0x2D00 gives 0x6800, the same
      // code that F49 maps to.
      if (k >= kbF1 && k <= kbF10 && (k & 0xFF) == 0) k = static_cast<uint16_t>(k + ((0x68 - 0x3B) << 8));
      if (k == kbNoKey) return false;
      event = TEvent::Key(k, kbAltShift);
      return true;
    }
    uint16_t alt = c2 < 128 ? GetAltCode(static_cast<char>(c2)) : 0;
    if (alt) {
      event = TEvent::Key(alt, kbAltShift);
      return true;
    }
    // Two ESC characters in a row count as one press of Esc.
    if (c2 == 27) {
      event = TEvent::Key(kbEsc);
      return true;
    }
    ch = c2;  // Alt with a key that has no Alt code: the key itself
  }
  if (ch < 128) {
    event = TEvent::Key(KeyCodeOf(static_cast<uint8_t>(ch)));
    return true;
  }
  // Text is kept in CP437, so é arrives as 0x82, and a character that set lacks is dropped.
  uint8_t c = UnicodeToCp437(static_cast<char32_t>(ch));
  if (c == 0) return false;
  event = TEvent::Key(c);
  return true;
}

void TCursesScreen::Suspend() {
  if (suspended_ || !screen_) return;
  endwin();
  // The terminal is back in its normal state, so a crash while suspended must not restore it over
  // another program's output.
  gActive = 0;
  suspended_ = true;
}

void TCursesScreen::Resume() {
  if (!suspended_ || !screen_) return;
  suspended_ = false;
  gActive = 1;
  reset_prog_mode();
  // Other output may have replaced the picture, so curses is told to repaint everything instead of
  // trusting its record of the screen.
  clearok(curscr, TRUE);
  refresh();
  forceAll_ = true;
  lastCursorMode_ = -1;
}

}  // namespace

std::unique_ptr<TScreenBackend> CreateTerminalScreen() { return std::make_unique<TCursesScreen>(stdout, stdin); }

// The streams must outlive the returned screen, which keeps the pointers and leaves closing them
// to the caller.
std::unique_ptr<TScreenBackend> CreateTerminalScreen(FILE* out, FILE* in) {
  return std::make_unique<TCursesScreen>(out, in);
}

}  // namespace tv
