// OWT3: the main program; installed as owt3.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/clock_option.h"
#include "app/first_start.h"
#include "app/program_home.h"
#include "app/start_options.h"
#include "app/track_app.h"
#include "cli/cli.h"
#include "cli/output_text.h"
#include "cli/usage.h"
#include "orbit/timebase.h"
#include "owt_version.h"
#include "platform/dos/clock.h"
#include "platform/dos/path.h"
#include "platform/dos/system.h"
#include "platform/tv/cursesscreen.h"

namespace {

std::string HomeFolder() {
  if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') return h;
  if (passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return {};
}

bool EnterFolder(const std::string& program, const std::string& folder, bool create) {
  std::error_code ec;
  if (create) std::filesystem::create_directories(folder, ec);
  if (::chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot use the data folder %s: %s\n", program.c_str(), folder.c_str(),
                 std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit then fails the write that passes it, reported like a
  // full disk, instead of killing the program in the middle of its saves.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string self = argc > 0 ? argv[0] : "OWT3";
  const std::string program = std::filesystem::path(self).filename().string();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const TStartOptions options = ParseStartOptions(args, IsCliCommand);
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), MessageLine(options.error).c_str(),
                 program.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(UsageText(program).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("OrbWatch %s\n", kOrbWatchVersion);
    return 0;
  }

  // The program's clock: the one the user set, else the computer's. It is
  // set before the zone, whose offset is that at the program's now.
  static std::optional<dos::TUserClock> userClock;
  {
    const std::string env = dos::GetEnv("OWT_CLOCK");
    const std::string source = options.clock ? "--clock" : "OWT_CLOCK";
    const std::string text = options.clock.value_or(env);
    if (!text.empty()) {
      const std::optional<TClockSetting> setting = ParseClockSetting(text);
      if (!setting) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), MessageLine(BadClockMessage(source, text)).c_str());
        return 2;
      }
      userClock.emplace(setting->start, setting->still);
      dos::SetClock(&*userClock);
    }
  }
  dos::ZoneOffset = 0;
  dos::ParseTimeZone();

  // Installed, the program's own files (help, printer list, maps, samples)
  // are in share/orbwatch, which the program reaches as its drive A:.
  const TProgramHome home = FindProgramHome(dos::ProgramHostPath());
  if (home.installed && dos::GetEnv("OWT_DRIVE_A").empty()) setenv("OWT_DRIVE_A", home.shareDir.c_str(), 1);
  std::string folder = options.dir.value_or("");
  if (folder.empty() && home.installed) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string h = HomeFolder();
    folder = UserDataFolder(xdg, h.c_str());
  }

  // A new data folder of the installed program gets the samples, whichever
  // starts first: the screen program or a command.
  auto seedNewFolder = [&] {
    if (!home.installed || !IsFreshDataFolder(".")) return;
    std::fprintf(stderr, "%s: a new data folder, %s: the sample satellites and sites go in.\n", program.c_str(),
                 MessageLine(folder).c_str());
    const std::string maps = dos::DosPathOf(home.shareDir + "/maps");
    TSeedResult seeded = SeedDataFolder(home.shareDir + "/samples", maps.empty() ? "" : maps + "\\");
    if (!seeded.ok)
      for (const std::string& line : seeded.lines)
        std::fprintf(stderr, "%s: %s\n", program.c_str(), MessageLine(line).c_str());
  };

  if (!options.command.empty()) {
    // Scripts otherwise read what is there and write nothing; outside an
    // installation a folder that is not there is not made.
    if (!folder.empty() && !EnterFolder(program, folder, home.installed)) return 1;
    seedNewFolder();
    return RunCliCommand(options.command, program, std::cout, std::cerr);
  }

  // The screen is drawn on the terminal and keys come from it: without one
  // the program could only wait for a window size that never comes.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("OWT3 needs a terminal: start it in a terminal window, without redirecting its input or output.\n", stderr);
    return 2;
  }
  // One that cannot move its cursor (TERM=dumb, or unknown to terminfo)
  // would show the screen as garbage.
  if (!tv::TerminalCanDraw(STDOUT_FILENO)) {
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "OWT3 needs a terminal that can draw its screen (TERM=%s cannot): start it in a terminal "
                 "window.\n", term ? term : "");
    return 2;
  }
  if (!folder.empty() && !EnterFolder(program, folder, true)) return 1;
  seedNewFolder();

  {
    TTrackApp app;
    app.Run();
  }
  // The terminal is back: what could not be saved is said where it stays
  // readable.
  for (const std::string& line : TTrackApp::SaveFailures()) std::fprintf(stderr, "%s\n", line.c_str());
  return TTrackApp::SaveFailures().empty() ? 0 : 1;
}
