/*
 * Splits DOS paths, checks typed file names and lists a path's folders, working on the text alone.
 * DirectoryPart finds the split, and NamePart and ExtensionPart build on it. CheckFileName
 * combines them with the character and reserved-name tests into one fault, which the message and
 * help functions turn into what the user sees. The disk is consulted only through the caller's
 * directoryExists. The string_view parts point into the argument's text, so they must not outlive
 * it.
 */
#include "common/filenames.h"

#include <array>

#include "common/helpctx.h"
#include "platform/dos/path.h"

namespace {

using dos::IsSeparator;

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// Compared with the last extension, dot included, whatever name precedes it: X.Bak is refused.
constexpr std::array<std::string_view, 8> kReservedExtensions = {
    ".exe", ".$$$", ".bak", ".bas", ".bat", ".com", ".cpi", ".sys"};
// Compared with the whole name part, so a directory in front does not matter: C:\DATA\con is
// refused.
constexpr std::array<std::string_view, 14> kReservedNames = {
    "owtsys.ini", "colors.def", "CON", "AUX", "COM1", "COM2", "COM3",
    "COM4",       "PRN",        "LPT1", "LPT2", "LPT3", "CLOCK$", "NUL"};

}  // namespace

std::string_view DirectoryPart(std::string_view fileName) {
  std::size_t end = 0;
  if (fileName.size() >= 2 && fileName[1] == ':') end = 2;
  // For C:\A\B the end moves from 2 to 3 to 5, leaving B as the name.
  for (std::size_t i = end; i < fileName.size(); ++i)
    if (IsSeparator(fileName[i])) end = i + 1;
  return fileName.substr(0, end);
}

std::string_view NamePart(std::string_view fileName) {
  return fileName.substr(DirectoryPart(fileName).size());
}

std::string_view ExtensionPart(std::string_view fileName) {
  std::string_view name = NamePart(fileName);
  std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

bool IsBadFileNameChar(unsigned char c) {
  switch (c) {
    case ';': case ',': case '=': case '+': case '<': case '>': case '|':
    case '"': case '[': case ']': case ' ':
    // Wildcards and control characters cannot be part of a name either: a
    // file created under such a name could not be named again.
    case '*': case '?':
      return true;
    default:
      return c < 32 || c == 127;
  }
}

bool HasBadFileNameChars(std::string_view text) {
  for (char c : text)
    if (IsBadFileNameChar(static_cast<unsigned char>(c))) return true;
  return false;
}

bool IsReservedFileName(std::string_view fileName) {
  std::string_view ext = ExtensionPart(fileName);
  for (auto r : kReservedExtensions)
    if (EqualNoCase(ext, r)) return true;
  std::string_view name = NamePart(fileName);
  for (auto r : kReservedNames)
    if (EqualNoCase(name, r)) return true;
  return false;
}

TFileNameFault CheckFileName(std::string_view fileName,
                             const std::function<bool(const std::string&)>& directoryExists) {
  std::string_view dir = DirectoryPart(fileName);
  // The drive colon is the only place a colon may stand.
  std::string_view dirChars = dir.size() >= 2 && dir[1] == ':' ? dir.substr(2) : dir;
  // The directory comes first, so a missing one is reported even when the name is also bad or
  // empty; a plain name has no directory to look up.
  if (!dir.empty() && !directoryExists(std::string(dir))) return TFileNameFault::NoDirectory;
  std::string_view name = NamePart(fileName);
  if (HasBadFileNameChars(dirChars) || dirChars.find(':') != std::string_view::npos ||
      HasBadFileNameChars(name) || name.find(':') != std::string_view::npos)
    return TFileNameFault::InvalidName;
  if (name.empty()) return TFileNameFault::NoName;
  if (IsReservedFileName(fileName)) return TFileNameFault::Reserved;
  return TFileNameFault::None;
}

std::string FileNameFaultMessage(TFileNameFault fault, std::string_view fileName) {
  const std::string c = "\x03";
  switch (fault) {
    case TFileNameFault::None: return std::string();
    case TFileNameFault::NoDirectory: return c + "The directory you entered does not exist!";
    case TFileNameFault::InvalidName: return c + "You have not entered a valid DOS filename!";
    case TFileNameFault::NoName: return c + "You did not enter a filename!";
    case TFileNameFault::Reserved:
      // Centring holds for one line, so the marker is repeated after each carriage return.
      return c + "Sorry...\r" + c + "\"" + std::string(fileName) + "\"\r" + c +
             "is used by this program or by DOS.\r" + c + "Please enter/select another filename.";
  }
  return std::string();
}

unsigned short FileNameFaultHelpCtx(TFileNameFault fault) {
  return fault == TFileNameFault::InvalidName ? hcFileNameInvalid : hcAbout;
}

std::vector<std::string> FolderLevels(std::string_view fullPath) {
  std::vector<std::string> levels;
  std::size_t start = 0;
  if (fullPath.size() >= 2 && fullPath[1] == ':') start = 2;
  while (start < fullPath.size() && IsSeparator(fullPath[start])) ++start;
  // Runs one step past the last character so that a final folder without a separator counts too:
  // C:\A\B gives C:\A at 4 and C:\A\B at 6.
  for (std::size_t i = start; i <= fullPath.size(); ++i) {
    bool end = i == fullPath.size() || IsSeparator(fullPath[i]);
    // The test of the previous character keeps doubled or trailing separators from giving a level
    // twice.
    if (end && i > start && !IsSeparator(fullPath[i - 1])) levels.emplace_back(fullPath.substr(0, i));
  }
  return levels;
}

std::string WithoutTrailingSlash(std::string_view path) {
  if (path.size() > 3 && IsSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}
