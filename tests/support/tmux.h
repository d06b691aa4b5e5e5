#pragma once
// A program on a real terminal: a tmux server of its own runs a script in one
// window; keys are sent and the pane is read back as text.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/shell.h"

namespace owttest {

// The program's clock in the tests (OWT_CLOCK). The samples' element sets
// have epochs of 2026-12-16; four days on they are well within the age
// limit of 14 days, so tracking opens without the old-set box.
inline constexpr const char* kSampleClock = "2026-12-20T12:00:00Z";
// Seven weeks past the samples' epochs: every sample set is old.
inline constexpr const char* kStaleClock = "2027-02-03T12:00:00Z";

// The lines of a script that runs command in workDir on a UTF-8 xterm in
// zone UTC with the program's clock at clock (running on from there), then
// prints "STATUS=<exit code>" and keeps the pane open. setup goes before the
// cd (exports of the test's own).
inline std::string ProgramScript(const std::filesystem::path& workDir, const std::string& command,
                                 const std::string& setup = "", const std::string& clock = kSampleClock) {
  return "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC0 OWT_CLOCK=" + ShellQuote(clock) + "\n" +
         setup + "cd " +
         ShellQuote(workDir.string()) + "\n" + command + "\n" + "echo \"STATUS=$?\"\n" + "sleep 60\n";
}

// A socket name no other session of this or another test process shares.
inline std::string UniqueSocket(const std::string& prefix) {
  static int counter = 0;
  return prefix + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

class TTmuxSession {
public:
  explicit TTmuxSession(std::string socket) : socket_(std::move(socket)) {}
  TTmuxSession(const TTmuxSession&) = delete;
  TTmuxSession& operator=(const TTmuxSession&) = delete;
  ~TTmuxSession() { Stop(); }

  // Opens the window, cols x rows, running the script with sh.
  void Start(const std::filesystem::path& script, int cols = 80, int rows = 25) const {
    Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " sh " +
         ShellQuote(script.string()));
  }
  // Ends the server and whatever still runs in it; harmless when none runs.
  void Stop() const { Tmux("kill-server"); }

  std::string Tmux(const std::string& args) const {
    return Shell(std::string(TMUX_PATH) + " -L " + socket_ + " " + args + " 2>&1");
  }
  std::string Pane() const { return Tmux("capture-pane -p"); }
  void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }
  void Resize(int cols, int rows) const {
    Tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
  }
  // Waits up to 30 s until the pane shows (or, with present false, no longer
  // shows) text: a ready pane returns at once, and a machine busy with other
  // work can take many seconds to start a program.
  bool WaitFor(const std::string& text, bool present = true) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      if ((Pane().find(text) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    return false;
  }
  // Row y of the pane (from 0); empty past the last.
  std::string Line(int y) const {
    std::string pane = Pane();
    size_t pos = 0;
    for (int i = 0; i < y && pos != std::string::npos; ++i) {
      pos = pane.find('\n', pos);
      if (pos != std::string::npos) ++pos;
    }
    if (pos == std::string::npos) return {};
    return pane.substr(pos, pane.find('\n', pos) - pos);
  }
  // width cells of row y from column x; a cell may take several bytes of UTF-8.
  std::string Cells(int y, int x, int width) const {
    const std::string line = Line(y);
    std::string out;
    int column = 0;
    for (size_t i = 0; i < line.size(); ++column) {
      size_t n = 1;
      while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
      if (column >= x && column < x + width) out += line.substr(i, n);
      i += n;
    }
    return out;
  }

private:
  std::string socket_;
};

}  // namespace owttest
