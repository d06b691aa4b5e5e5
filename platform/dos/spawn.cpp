/*
 * Starts programs cut off from the keyboard and screen, and collects them once they have ended.
 * Spawn finds the program, builds its argument and environment arrays, launches it and records its
 * pid in a list shared by the whole process. ReapSpawned polls that list without blocking, so
 * ended programs stay on it until the next call. Both functions hold one mutex while they use the
 * list.
 */
#include "platform/dos/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/dos/doserror.h"

extern char** environ;

namespace dos {
namespace {

std::mutex& SpawnedLock() {
  static std::mutex m;
  return m;
}

// Hands out a bare reference, so the caller must hold SpawnedLock for as long as it uses the list.
std::vector<pid_t>& Spawned() {
  static std::vector<pid_t> pids;
  return pids;
}

// Gives the first executable regular file of that name, or an empty string. An empty entry is the
// current directory: PATH "/bin::/opt" and "lp" try /bin/lp, ./lp, /opt/lp.
std::string Along(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The "<=" lets a trailing colon count: "/bin:" has size 5, and the round starting at 5 yields
  // the empty entry.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    std::string cand = (dir.empty() ? "." : dir) + "/" + name;
    struct stat st;
    if (stat(cand.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(cand.c_str(), X_OK) == 0) return cand;
    start = end + 1;
  }
  return {};
}

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

int Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
  if (command.empty() || command[0].empty()) return kFileNotFound;
  std::vector<std::string> args = command;
  // A name with a slash is taken as a path and skips the search.
  if (args[0].find('/') == std::string::npos) args[0] = Along(args[0]);
  if (args[0].empty()) return kFileNotFound;
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must not change or go away before
  // posix_spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    std::string entry = *e;
    bool replaced = std::any_of(environment.begin(), environment.end(),
                                [&](const std::string& n) { return NameOf(n) == NameOf(entry); });
    // An overridden name is left out here, so the program does not see the old value beside the
    // new one.
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Close-on-exec applies to this descriptor only; the copies made by dup2 stay open in the new
  // program.
  int nul = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nul < 0) return DosErrorFromErrno(errno);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_adddup2(&actions, nul, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, nul, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, nul, STDERR_FILENO);
  // Ignored signals stay ignored across an exec, so these two are put back to their default
  // action.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // Its own group: the terminal's Ctrl-C is the program's, not the command's.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  close(nul);
  // posix_spawn returns its error number instead of setting errno.
  if (rc != 0) return DosErrorFromErrno(rc, TOperation::kOpen);
  std::lock_guard<std::mutex> lock(SpawnedLock());
  Spawned().push_back(pid);
  return kOk;
}

int ReapSpawned() {
  std::lock_guard<std::mutex> lock(SpawnedLock());
  std::vector<pid_t>& pids = Spawned();
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](pid_t pid) {
                              int status = 0;
                              // Waits for each pid by itself, so the exit status of other children
                              // is left to whoever started them. A result of 0 means still running
                              // and keeps the pid; ECHILD means nothing is left to collect, so the
                              // pid is dropped.
                              pid_t r = waitpid(pid, &status, WNOHANG);
                              return r == pid || (r < 0 && errno == ECHILD);
                            }),
             pids.end());
  return static_cast<int>(pids.size());
}

}  // namespace dos
