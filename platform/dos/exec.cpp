#include "platform/dos/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/dos/doserror.h"
#include "platform/dos/path.h"

extern char** environ;

namespace dos {
namespace {

bool IsExecutable(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
}

std::string Locate(const std::string& program) {
  bool bare = program.find_first_of("\\/:") == std::string::npos;
  if (!bare) return HostPath(program);
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::string cand = (dir.empty() ? "." : dir) + "/" + program;
    if (IsExecutable(cand)) return cand;
    start = end + 1;
  }
  return std::string();
}

}  // namespace

int Exec(const std::string& program, const std::vector<std::string>& args, const std::string* stdinText,
         int& exitCode) {
  return Exec(program, args, stdinText, exitCode, TExecOutput::kInherit);
}

int Exec(const std::string& program, const std::vector<std::string>& args, const std::string* stdinText,
         int& exitCode, TExecOutput output) {
  exitCode = 0;
  std::string host = Locate(program);
  if (host.empty()) return kFileNotFound;

  std::vector<std::string> argStore;
  argStore.push_back(host);
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  int report[2];  // the child writes errno here when execve fails
  if (pipe2(report, O_CLOEXEC) != 0) return DosErrorFromErrno(errno);
  int input[2] = {-1, -1};
  if (stdinText != nullptr && pipe2(input, O_CLOEXEC) != 0) {
    close(report[0]);
    close(report[1]);
    return DosErrorFromErrno(errno);
  }
  int nul = -1;
  if (output == TExecOutput::kDiscard && (nul = open("/dev/null", O_WRONLY | O_CLOEXEC)) < 0) {
    int err = errno;
    close(report[0]);
    close(report[1]);
    if (input[0] >= 0) {
      close(input[0]);
      close(input[1]);
    }
    return DosErrorFromErrno(err);
  }

  pid_t pid = fork();
  if (pid < 0) {
    int err = errno;
    close(report[0]);
    close(report[1]);
    if (input[0] >= 0) {
      close(input[0]);
      close(input[1]);
    }
    if (nul >= 0) close(nul);
    return DosErrorFromErrno(err);
  }
  if (pid == 0) {
    if (input[0] >= 0) dup2(input[0], STDIN_FILENO);
    if (nul >= 0) {
      dup2(nul, STDOUT_FILENO);
      dup2(nul, STDERR_FILENO);
    }
    signal(SIGPIPE, SIG_DFL);
    execve(argv[0], argv.data(), environ);
    int err = errno;
    ssize_t ignored = write(report[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }

  close(report[1]);
  if (nul >= 0) close(nul);
  if (input[0] >= 0) {
    close(input[0]);
    // A child that stops reading must not kill us with SIGPIPE.
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    size_t done = 0;
    while (done < stdinText->size()) {
      ssize_t w = write(input[1], stdinText->data() + done, stdinText->size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      done += static_cast<size_t>(w);
    }
    close(input[1]);
    sigaction(SIGPIPE, &old, nullptr);
  }

  int childErr = 0;
  ssize_t n;
  do {
    n = read(report[0], &childErr, sizeof childErr);
  } while (n < 0 && errno == EINTR);
  close(report[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return DosErrorFromErrno(errno);
  }
  if (n == static_cast<ssize_t>(sizeof childErr)) return DosErrorFromErrno(childErr, TOperation::kOpen);
  if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) exitCode = 128 + WTERMSIG(status);
  return kOk;
}

}  // namespace dos
