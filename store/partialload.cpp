/*
 * Finds a numbered backup name that no file has and copies a file to it. BackupName builds each
 * name, the two searches try the numbers 0 to 99 in order, and CopyToBackup makes the copy under
 * the name its caller passes.
 */
#include "store/partialload.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/dos/doserror.h"
#include "platform/dos/file.h"

std::string BackupName(const std::string& dosName, int index, char kind) {
  size_t sep = dosName.find_last_of("\\/:");
  size_t dot = dosName.rfind('.');
  // A dot before the last separator belongs to a directory, so "sats.d/msats" keeps its whole name
  // as the stem.
  std::string stem = (dot == std::string::npos || (sep != std::string::npos && dot < sep)) ? dosName
                                                                                           : dosName.substr(0, dot);
  bool lower = false;
  for (char c : dosName.substr(sep == std::string::npos ? 0 : sep + 1))
    if (std::islower(static_cast<unsigned char>(c))) lower = true;
  char ext[8];
  // Index 0 gives "msats.bak" for "msats.dat" and index 1 gives "msats.b01"; the double remainder
  // keeps the number within 00 to 99 even for a negative index.
  if (index == 0) std::snprintf(ext, sizeof ext, kind == 'B' ? ".BAK" : ".%cBK", kind);
  else std::snprintf(ext, sizeof ext, ".%c%02d", kind, (index % 100 + 100) % 100);
  std::string name = stem + ext;
  if (lower)
    for (size_t k = stem.size(); k < name.size(); ++k)
      name[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[k])));
  return name;
}

std::string FreeBackupName(const std::string& dosName) {
  for (int i = 0; i < 100; ++i)
    if (std::string name = BackupName(dosName, i); !dos::FileExists(name)) return name;
  return {};
}

int FreeBackupIndex(const std::string& dosName, const std::string& companionName) {
  for (int i = 0; i < 100; ++i)
    if (!dos::FileExists(BackupName(dosName, i)) && !dos::FileExists(BackupName(companionName, i, 'E'))) return i;
  return -1;
}

int CopyToBackup(const std::string& dosName, const std::string& backup) {
  // An empty name is what FreeBackupName returns when every number is taken, so it ends as a
  // failed copy.
  if (backup.empty()) return dos::kAccessDenied;
  if (dos::FileExists(backup)) return dos::kAccessDenied;
  dos::TFile in;
  if (int rc = in.Open(dosName, dos::TOpenMode::kRead); rc != dos::kOk) return rc;
  dos::TFile out;
  if (int rc = out.CreateReplacing(backup); rc != dos::kOk) return rc;
  std::vector<char> buf(65536);
  for (;;) {
    size_t got = 0;
    if (int rc = in.Read(buf.data(), buf.size(), got); rc != dos::kOk) return rc;
    if (got == 0) break;
    if (int rc = out.Write(buf.data(), got); rc != dos::kOk) return rc;
  }
  return out.Commit();
}
