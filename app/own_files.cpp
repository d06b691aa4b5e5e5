/*
 * Tells which files belong to the program, by two tests that ignore case. IsProgramFile judges a
 * path by name and folder and then by file identity, and guards the choice of a parameter file.
 * IsSavedByProgram judges the bare name and selects the temporaries that start-up may remove.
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
#include "store/transmitter.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPrinterListFile = "printers.dat";
constexpr const char* kOwnNames[] = {kSatFileName,     kSiteFileName,  kCompanionFileName,
                                     kSystemSettingsFile, kExtSettingsFile, kColorsDefName,
                                     kPrinterDefFile,  kOrbitsFile,    kPrinterListFile,
                                     kTransmitterFileName};

std::string Upper(std::string s) {
  // The cast matters: toupper is undefined for negative values, which a plain char above 127 can
  // have.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string HelpFileName() {
  // The help file is named after the executable: owt3 gives OWT3.HLP.
  fs::path program = dos::ProgramHostPath();
  return Upper(program.stem().string()) + ".HLP";
}

bool IsOwnName(const std::string& name) {
  const std::string n = Upper(name);
  for (const char* own : kOwnNames)
    if (n == Upper(own)) return true;
  return n == HelpFileName();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // Compares the folders themselves, not their spelling; a folder that cannot be examined counts
  // as different instead of throwing.
  return fs::equivalent(a, b, ec);
}

// Only the folder has to exist, so a name is refused even before the program has first written
// that file. A bare name has no parent path and is taken as in the current folder.
bool IsOwnNameInOwnFolder(const fs::path& file) {
  if (!IsOwnName(file.filename().string())) return false;
  fs::path folder = file.parent_path();
  std::error_code ec;
  if (SameFolder(folder.empty() ? fs::path(".") : folder, fs::current_path(ec))) return true;
  return SameFolder(folder.empty() ? fs::path(".") : folder, fs::path(dos::ProgramHostPath()).parent_path());
}

// Where a chain of links ends, the name a write through them would make.
fs::path LinkEnd(fs::path file) {
  std::error_code ec;
  // The limit of 40 ends a circle of links. A relative target counts from the link's folder:
  // a/x.prm pointing to ../b/y becomes a/../b/y.
  for (int hops = 0; hops < 40 && fs::is_symlink(file, ec); ++hops) {
    fs::path to = fs::read_symlink(file, ec);
    if (ec) break;
    file = to.is_absolute() ? to : file.parent_path() / to;
  }
  return file;
}

}  // namespace

bool IsProgramFile(const std::string& dosPath) {
  std::string host = dos::HostPath(dosPath);
  if (host.empty()) return false;
  fs::path file(host);
  // The link's end is tested too, since a link x.prm may point to an own file that does not exist
  // yet, which the identity test below cannot match.
  if (IsOwnNameInOwnFolder(file) || IsOwnNameInOwnFolder(LinkEnd(file))) return true;
  // Another name for one of the files (a link, a hard link) is the file
  // itself: the same device and inode.
  const std::string folders[] = {"", "A:\\"};
  for (const char* own : kOwnNames) {
    for (const std::string& folder : folders) {
      std::error_code ec;
      const std::string ownHost = dos::HostPath(folder + own);
      if (!ownHost.empty() && fs::equivalent(file, ownHost, ec)) return true;
    }
  }
  std::error_code ec;
  return fs::equivalent(file, fs::path(dos::ProgramHostPath()).parent_path() / HelpFileName(), ec);
}

bool IsSavedByProgram(const std::string& name) {
  if (IsOwnName(name)) return true;
  std::string n = Upper(name);
  // The length test keeps the subtraction from wrapping and leaves out a bare ".prm". For
  // "default.prm", 11 characters, the comparison starts at 7.
  return n.size() > 4 && n.compare(n.size() - 4, 4, ".PRM") == 0;
}
