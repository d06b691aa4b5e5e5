#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dos {

// Exit codes no program can exit with itself (those are 0..255): a program
// a signal ended gives kExitBySignal + the signal number, so it is never
// read as a code of its own; one the caller stopped waiting for, kExitStopped.
inline constexpr int kExitBySignal = 0x100;
inline constexpr int kExitStopped = 0x200;
inline bool EndedBySignal(int exitCode) { return exitCode > kExitBySignal && exitCode < kExitStopped; }

// Starts a program with its arguments (no shell in between), feeds it the
// given standard input (none: it inherits ours), waits for it and gives its
// exit code (kExitBySignal + the signal number when a signal ended it). The program is a
// DOS or host path, or a bare name looked up along PATH. Returns 0, or the
// DOS code of why it could not be started (2 when it does not exist).
int Exec(const std::string& program, const std::vector<std::string>& args, const std::string* stdinText,
         int& exitCode);

// Where a started program's standard output and standard error go.
enum class TExecOutput { kInherit, kDiscard };

// Exec, with the program's output kept on ours or thrown away (what a DOS
// command line does with "> nul").
int Exec(const std::string& program, const std::vector<std::string>& args, const std::string* stdinText,
         int& exitCode, TExecOutput output);

// Runs a host command line already split into words (the first a host path,
// or a bare name looked up along PATH) with standard input read from the open
// descriptor `stdinFd` from its offset on. Results as Exec's.
int ExecHost(const std::vector<std::string>& command, int stdinFd, int& exitCode, TExecOutput output);
// ExecHost that asks keepWaiting about every 20 ms while the program runs;
// when it answers false the program is ended (SIGTERM, SIGKILL a second
// later) and exitCode is kExitStopped.
int ExecHost(const std::vector<std::string>& command, int stdinFd, int& exitCode, TExecOutput output,
             const std::function<bool()>& keepWaiting);

// Whether ExecHost would find the program of a host command line's first
// word (a path with a slash as it stands, a bare name along PATH).
bool HostProgramFound(const std::string& program);

}  // namespace dos
