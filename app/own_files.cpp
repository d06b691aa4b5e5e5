/*
 * Decides by name and folder whether a file belongs to the program. Names are compared in upper
 * case, so "Printers.Dat" matches too.
 */
#include "app/own_files.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "app/colors_def.h"
#include "platform/dos/path.h"
#include "print/printerdeffile.h"
#include "scan/passfile.h"
#include "store/companion.h"
#include "store/extsettings.h"
#include "store/satdb.h"
#include "store/settings.h"
#include "store/sitedb.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrinterListFile = "printers.dat";

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The help file is named after the running executable: for "owt3" it is "OWT3.HLP".
std::string HelpFileName() {
  fs::path program = dos::ProgramHostPath();
  return Upper(program.stem().string()) + ".HLP";
}

bool IsOwnName(const std::string& name) {
  const std::string n = Upper(name);
  for (const char* own : {kSatFileName, kSiteFileName, kCompanionFileName, kSystemSettingsFile, kExtSettingsFile,
                          kColorsDefName, kPrinterDefFile, kOrbitsFile, kPrinterListFile})
    if (n == Upper(own)) return true;
  return n == HelpFileName();
}

// Compares the folders on disk rather than their spelling, so a path through a link still matches.
// If the check fails, the answer is false.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec);
}

}  // namespace

// The name alone is not enough: a file with one of these names in some other folder is not the
// program's.
bool IsProgramFile(const std::string& dosPath) {
  std::string host = dos::HostPath(dosPath);
  if (host.empty()) return false;
  fs::path file(host);
  if (!IsOwnName(file.filename().string())) return false;
  fs::path folder = file.parent_path();
  std::error_code ec;
  if (SameFolder(folder, fs::current_path(ec))) return true;
  return SameFolder(folder, fs::path(dos::ProgramHostPath()).parent_path());
}

bool IsSavedByProgram(const std::string& name) {
  if (IsOwnName(name)) return true;
  std::string n = Upper(name);
  // Needs a character before the extension: "a.prm" counts, a bare ".prm" does not.
  return n.size() > 4 && n.compare(n.size() - 4, 4, ".PRM") == 0;
}
