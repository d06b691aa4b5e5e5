/*
 * Starts a self-extracting archive with its answers prepared, looks in the host's file system for
 * what stops one from running, and binds both with the free-space query for the install steps.
 */
#include "install/system.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

#include "install/userfiles.h"
#include "platform/dos/exec.h"
#include "platform/dos/path.h"
#include "platform/dos/system.h"

int RunArchive(const std::string& archive, int& exitCode) {
  const std::string answers = std::string(kArchiveAnswers, 'y') + "\r\n";
  std::vector<std::string> args;
  for (const std::string& p : UserFilePatterns()) {
    args.push_back("--keep");
    args.push_back(p);
  }
  return dos::Exec(archive, args, &answers, exitCode, dos::TExecOutput::kDiscard);
}

std::string RunProblem(const std::string& archive) {
  const std::string host = dos::HostPath(archive);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode)) return "is not a file.";
  if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0) return "is not executable.";
  struct statvfs fs;
  // A failed statvfs proves nothing, so the checks simply go on.
  if (statvfs(host.c_str(), &fs) == 0 && (fs.f_flag & ST_NOEXEC) != 0)
    return "is on a file system mounted noexec.";
  // The mode bits above pass when anyone may execute; this asks for the current user. Another
  // user's file of mode 0700 passes there and, for an ordinary user, fails here.
  if (access(host.c_str(), X_OK) != 0) return "is not executable for this user.";
  return {};
}

TInstallSystem TInstallSystem::Host() {
  TInstallSystem s;
  s.diskFree = [](int drive) { return dos::DiskFree(drive); };
  s.runArchive = RunArchive;
  s.runProblem = RunProblem;
  return s;
}
