#pragma once

#include <string>

// A database file that was taken in only in part: records after a damaged
// one, after a cut, beyond the Count its header claims, or beyond the most
// a list holds. Writing the list back would lose them, so the file as it
// was is first copied to a backup name.
struct TPartialLoad {
  bool partial = false;  // the last read left records of the file behind
  bool unseen = false;   // and the read itself reported no error
  int kept = 0;          // records in the list after the read
  std::string backup;    // the name the file is kept under ("msats.bak")
  bool backedUp = false; // the copy is made
};

// The first of "<name>.BAK", "<name>.B01" … "<name>.B99" (in the case of the
// name given) that no file has; empty when all are taken.
std::string FreeBackupName(const std::string& dosName);

// Backup number `index` of a file: "<name>.BAK" (0) or "<name>.Bnn" for
// kind 'B'; "<name>.EBK" or "<name>.Enn" for kind 'E', the companion's
// backups, which pair with the database's by number.
std::string BackupName(const std::string& dosName, int index, char kind = 'B');
// The first number whose backup names of all the files given are free;
// -1 when all are taken.
int FreeBackupIndex(const std::string& dosName, const std::string& companionName);

// Copies the file whole to backup through a temporary (an existing backup
// is never written over); 0 or the DOS code of the failure.
int CopyToBackup(const std::string& dosName, const std::string& backup);
