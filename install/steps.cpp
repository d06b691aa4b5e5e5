#include "install/steps.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/dospaths.h"
#include "common/messagebox.h"
#include "common/statuswindow.h"
#include "common/text/doserror.h"
#include "install/filecopy.h"
#include "install/pathdialogs.h"
#include "install/userfiles.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/doserror.h"
#include "platform/tv/commands.h"
#include "platform/tv/screen.h"

namespace {

constexpr int kProgressLine = 3;
constexpr std::uint16_t kNoHelp = 0;
// Characters of one line of a message box or a status window: a longer line
// wraps and pushes the last one (the question) out of the box.
constexpr std::size_t kLineWidth = 45;

std::string ErrorText(int code) { return DosErrorText(code, TErrorTexts::Installer); }

// lead and name on one line, the name cut at its front when they do not
// fit: the end of a file name or path tells most.
std::string Fit(const std::string& lead, const std::string& name) {
  if (lead.size() + name.size() <= kLineWidth) return lead + name;
  const std::size_t room = kLineWidth > lead.size() + 3 ? kLineWidth - lead.size() - 3 : 0;
  return lead + "..." + name.substr(name.size() - std::min(room, name.size()));
}

std::string Cut(const std::string& text) { return text.substr(0, kLineWidth); }

// The step now starting, on the screen before the step's work blocks it.
void ShowStep(const std::string& lead, const std::string& name) {
  SetStatusLine(Fit(lead, name), kProgressLine);
  tv::TScreen::Flush();
}

// An archive a signal ended failed by itself: its end is no DOS code.
std::string ArchiveErrorText(int exitCode) {
  if (dos::EndedBySignal(exitCode)) return "KILLED BY SIGNAL " + std::to_string(exitCode - dos::kExitBySignal);
  return ErrorText(exitCode);
}

bool AskRetry(const std::string& doing, const std::string& name, int code) {
  std::string text = "\x03" "An error was encountered\r\x03" + Fit("while trying to " + doing + " ", name) +
                     "\r\x03" + Cut("ERROR = " + ErrorText(code)) + "\r\x03" "Do you wish to try again?";
  return MessageBox(text, mfError | mfYesButton | mfNoButton, kNoHelp) == tv::cmYes;
}

// A name the installer will not use: said as refused, and the line fails.
bool Refused(const std::string& name, const std::string& why) {
  std::string text = "\x03";
  text += Fit("The name ", name);
  text += "\r\x03" "was refused:\r\x03";
  text += Cut(why);
  MessageBox(text, mfError | mfOKButton, kNoHelp);
  return false;
}

// 0 when the script's name may be used in the target, else why not (via
// Refused); an empty name stays an ordinary error with its retry.
bool NameRefused(const std::string& target, const std::string& name, int& rc) {
  rc = CheckScriptName(name);
  if (rc == dos::kPathNotFound) return !Refused(name, "it reaches outside the target folder.");
  if (rc == 0 && !TargetStaysInside(target, name)) return !Refused(name, "it leads through a link out of the target.");
  return false;
}

}  // namespace

bool CopyStep(const TInstallState& state, const std::string& target, const std::string& file,
              const std::string& name, bool append) {
  ShowStep("Copying ", file);
  int rc = CheckScriptName(file);
  if (rc == dos::kPathNotFound) return Refused(file, "it reaches outside the source folder.");
  if (NameRefused(target, name, rc)) return false;
  // The user's own files stay as they are when the program is installed
  // again; only a missing one comes from the distribution.
  if (!append && IsUserFile(name) && dos::FileReadable(JoinPath(target, name))) {
    ShowStep("Keeping ", name);
    return true;
  }
  for (;;) {
    rc = CheckScriptName(file);
    if (rc == 0) rc = CheckScriptName(name);
    if (rc == 0) rc = CopyInstallFile(JoinPath(state.sourcePath, file), JoinPath(target, name), append);
    if (rc == 0) return true;
    if (!AskRetry("copy", file, rc)) return false;
  }
}

bool ExtractStep(const TInstallState& state, const TInstallSystem& system, const std::string& target,
                 const std::string& archive) {
  // The archive unpacks into the current folder: where that cannot be the
  // target, it is not run at all.
  int inTarget = dos::ChDir(FolderPath(target));
  ShowStep("Extracting files from ", archive);
  int nameCode = 0;
  if (inTarget == 0 && NameRefused(target, archive, nameCode)) {
    dos::ChDir(FolderPath(state.sourcePath));
    return false;
  }
  bool ok = false;
  for (;;) {
    int exitCode = 0;
    int rc = inTarget != 0 ? inTarget : CheckScriptName(archive);
    if (rc == 0) rc = system.runArchive(JoinPath(target, archive), exitCode);
    if (rc != 0) {
      const std::string why =
          inTarget == 0 && system.runProblem ? system.runProblem(JoinPath(target, archive)) : std::string();
      if (!why.empty())
        MessageBox("\x03" "Could not unarchive files:\r\x03" + Fit("the archive ", archive) + "\r\x03" + Cut(why),
                   mfError | mfOKButton, kNoHelp);
      else
        MessageBox("\x03" "Could not unarchive files. \r\x03" "Files could be corrupted.", mfError | mfOKButton,
                   kNoHelp);
      break;
    }
    if (exitCode == 0) {
      ok = true;
      break;
    }
    std::string text = "\x03" "An error occurred while\r\x03" + Fit("extracting files from ", target) +
                       "\r\x03" + Cut("ERROR = " + ArchiveErrorText(exitCode)) + "\r\x03" "Do you wish to try again?";
    if (MessageBox(text, mfError | mfYesButton | mfNoButton, kNoHelp) != tv::cmYes) break;
  }
  dos::ChDir(FolderPath(state.sourcePath));
  return ok;
}

bool RemoveStep(const std::string& target, const std::string& file) {
  ShowStep("Removing ", file);
  int rc = 0;
  if (NameRefused(target, file, rc)) return false;
  for (;;) {
    rc = CheckScriptName(file);
    if (rc == 0) rc = dos::Erase(JoinPath(target, file));
    if (rc == 0) return true;
    if (!AskRetry("remove", file, rc)) return false;
  }
}

long long RequiredBytes(const std::string& megabytes) {
  // A DOS reader of reals takes the whole text or nothing.
  const char* begin = megabytes.c_str();
  char* end = nullptr;
  double n = std::strtod(begin, &end);
  bool whole = end != begin && *end == '\0' && !std::isspace(static_cast<unsigned char>(*begin));
  for (const char* p = begin; p != end && whole; ++p)
    whole = std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '+' || *p == 'e' ||
            *p == 'E';
  if (!whole || !std::isfinite(n)) n = 0;
  double bytes = std::nearbyint(n * 1000000.0);
  if (bytes > 9.0e18) return static_cast<long long>(9.0e18);
  if (bytes < -9.0e18) return static_cast<long long>(-9.0e18);
  return static_cast<long long>(bytes);
}

std::string FreeMegabytesText(long long freeBytes) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%4.1f", static_cast<double>(freeBytes) / 1000000.0);
  return buf;
}

bool SpaceStep(const TInstallSystem& system, const std::string& target, const std::string& megabytes) {
  ShowStep("Checking Space Available... ", "");
  long long required = RequiredBytes(megabytes);
  std::string full = InstallPath(FolderPath(target));
  int drive = full.empty() ? 0 : std::toupper(static_cast<unsigned char>(full[0])) - 'A' + 1;
  long long free = drive >= 1 && drive <= 26 ? system.diskFree(drive) : -1;
  if (free > 0 && free > required) return true;
  std::string text = "\x03" "This application requires at least\r\x03" +
                     Cut(megabytes + "MB. You have " + FreeMegabytesText(free) + "MB available.") +
                     "\r\x03" "Continue anyway?";
  return MessageBox(text, mfError | mfYesButton | mfNoButton, kNoHelp) == tv::cmYes;
}

bool DiskStep(TInstallState& state, const std::string& file, const std::string& label) {
  bool asked = false;
  for (;;) {
    if (CheckScriptName(file) == 0 && dos::FileReadable(JoinPath(state.sourcePath, file))) return true;
    if (!asked) {
      asked = true;
      std::string text = "\x03Please insert " + label + " into drive " + state.sourcePath.substr(0, 2);
      if (MessageBox(text, mfInformation | mfOKButton | mfCancelButton, kNoHelp) != tv::cmOK) return false;
    } else if (SourcePathDialog(state.sourcePath) != tv::cmOK) {
      return false;
    }
  }
}
