#include "platform/dos/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/dos/doserror.h"
#include "platform/dos/path.h"

extern char** environ;

namespace dos {
namespace {

bool IsExecutable(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

// A bare program name along PATH; empty when no directory holds it.
std::string SearchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::string cand = (dir.empty() ? "." : dir) + "/" + name;
    if (IsExecutable(cand)) return cand;
    start = end + 1;
  }
  return std::string();
}

// The descriptors of one start; the parent closes what is left of them
// whichever way the start ends.
struct TStartFds {
  int input[2] = {-1, -1};  // the standard input text, when there is one
  int nul = -1;             // /dev/null, when the output is discarded
  ~TStartFds() {
    Close(input[0]);
    Close(input[1]);
    Close(nul);
  }
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

// Starts host program argStore[0] with the rest as its arguments, its
// standard input from the text (when given), else from `stdinFd` (when not
// -1), else ours; waits for it.
// Ends a child the caller no longer waits for: asked first, then forced.
// The child leads a process group of its own, so what it started itself
// (a shell's commands) ends with it.
void StopChild(pid_t pid) {
  kill(-pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 50; ++i) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(-pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

int Start(std::vector<std::string> argStore, const std::string* stdinText, int stdinFd, TExecOutput output,
          int& exitCode, const std::function<bool()>* keepWaiting = nullptr) {
  exitCode = 0;
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  TStartFds fds;
  if (stdinText != nullptr && pipe2(fds.input, O_CLOEXEC) != 0) return DosErrorFromErrno(errno);
  if (output == TExecOutput::kDiscard && (fds.nul = open("/dev/null", O_WRONLY | O_CLOEXEC)) < 0)
    return DosErrorFromErrno(errno);

  // The child's descriptors and signals are set by the spawn itself; every
  // descriptor of ours is close-on-exec, so the child gets only these.
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  int in = fds.input[0] >= 0 ? fds.input[0] : stdinFd;
  if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  if (fds.nul >= 0) {
    posix_spawn_file_actions_adddup2(&actions, fds.nul, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds.nul, STDERR_FILENO);
  }
  // What we ignore (a broken pipe, the file size limit) the child meets as
  // any program would.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  short flags = POSIX_SPAWN_SETSIGDEF;
  // A child we may stop leads a group of its own, so what it starts ends with it.
  if (keepWaiting != nullptr) {
    flags |= POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&attr, 0);
  }
  posix_spawnattr_setflags(&attr, flags);
  pid_t pid = -1;
  int spawnError = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // The spawn reports a program that could not be started (missing, not
  // executable, a bad format) as the error of its exec.
  if (spawnError != 0) return DosErrorFromErrno(spawnError, TOperation::kOpen);

  TStartFds::Close(fds.nul);
  if (fds.input[0] >= 0) {
    TStartFds::Close(fds.input[0]);
    // A child that stops reading must not kill us with SIGPIPE.
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    size_t done = 0;
    while (done < stdinText->size()) {
      ssize_t w = write(fds.input[1], stdinText->data() + done, stdinText->size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    TStartFds::Close(fds.input[1]);
    sigaction(SIGPIPE, &old, nullptr);
  }

  int status = 0;
  if (keepWaiting == nullptr) {
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) return DosErrorFromErrno(errno);
    }
  } else {
    for (;;) {
      pid_t r = waitpid(pid, &status, WNOHANG);
      if (r == pid) break;
      if (r < 0 && errno != EINTR) return DosErrorFromErrno(errno);
      if (r == 0 && !(*keepWaiting)()) {
        StopChild(pid);
        exitCode = kExitStopped;
        return kOk;
      }
      if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) exitCode = kExitBySignal + WTERMSIG(status);
  return kOk;
}

}  // namespace

int Exec(const std::string& program, const std::vector<std::string>& args, const std::string* stdinText,
         int& exitCode) {
  return Exec(program, args, stdinText, exitCode, TExecOutput::kInherit);
}

int Exec(const std::string& program, const std::vector<std::string>& args, const std::string* stdinText,
         int& exitCode, TExecOutput output) {
  exitCode = 0;
  bool bare = program.find_first_of("\\/:") == std::string::npos;
  std::string host = bare ? SearchPath(program) : HostPath(program);
  if (host.empty()) return kFileNotFound;
  std::vector<std::string> argStore{host};
  argStore.insert(argStore.end(), args.begin(), args.end());
  return Start(std::move(argStore), stdinText, -1, output, exitCode);
}

bool HostProgramFound(const std::string& program) {
  if (program.empty()) return false;
  return program.find('/') == std::string::npos ? !SearchPath(program).empty() : IsExecutable(program);
}

int ExecHost(const std::vector<std::string>& command, int stdinFd, int& exitCode, TExecOutput output) {
  return ExecHost(command, stdinFd, exitCode, output, {});
}

int ExecHost(const std::vector<std::string>& command, int stdinFd, int& exitCode, TExecOutput output,
             const std::function<bool()>& keepWaiting) {
  exitCode = 0;
  if (command.empty()) return kFileNotFound;
  std::vector<std::string> argStore = command;
  // A host command line: a name with a slash is a path as it stands.
  if (command[0].find('/') == std::string::npos) argStore[0] = SearchPath(command[0]);
  if (argStore[0].empty()) return kFileNotFound;
  return Start(std::move(argStore), nullptr, stdinFd, output, exitCode, keepWaiting ? &keepWaiting : nullptr);
}

}  // namespace dos
