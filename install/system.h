#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The services of the machine whose answers tests need to choose: the free
// space of a drive, running a self-extracting archive and why one cannot run.
struct TInstallSystem {
  // Free bytes on a drive (1 = A:, 2 = B:, ...); -1 for an invalid drive.
  std::function<std::int64_t(int drive)> diskFree;
  // Runs an archive (a DOS path) in the current directory. Returns 0 when it
  // ran, with its exit code in exitCode, or the DOS code of why it could
  // not be started.
  std::function<int(const std::string& archive, int& exitCode)> runArchive;
  // Why an archive (a DOS path) that could not be started cannot run, as
  // the end of "The archive ... " ("is not executable." and the like);
  // empty when nothing is known.
  std::function<std::string(const std::string& archive)> runProblem;

  // The real ones.
  static TInstallSystem Host();
};

// How many "y" answers an archive is given, one per question it may ask.
constexpr int kArchiveAnswers = 61;

// Runs a self-extracting archive the way the command line
//   /C echo yyy...y | archive > nul
// would through the command processor, without one: the archive is started
// directly (no shell sees the script's names), its standard input holds the
// answers, its output and errors go to the null device. It is told the
// user's own files ("--keep PATTERN"), which it leaves as they are.
int RunArchive(const std::string& archive, int& exitCode);

// What keeps a file from being run: not a regular file, no execute
// permission, or a file system mounted noexec; empty when none of these.
std::string RunProblem(const std::string& archive);
