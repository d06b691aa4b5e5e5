#include "install/system.h"

#include <vector>

#include "platform/dos/exec.h"
#include "platform/dos/system.h"

int RunArchive(const std::string& archive, int& exitCode) {
  const std::string answers = std::string(kArchiveAnswers, 'y') + "\r\n";
  return dos::Exec(archive, {}, &answers, exitCode, dos::TExecOutput::kDiscard);
}

TInstallSystem TInstallSystem::Host() {
  TInstallSystem s;
  s.diskFree = [](int drive) { return dos::DiskFree(drive); };
  s.runArchive = RunArchive;
  return s;
}
