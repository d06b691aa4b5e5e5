#pragma once
// hamlib's dummy radio and rotator daemons, started by a test on a free
// loopback port and stopped when the object goes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace radiotest {

inline int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// A connection to the daemon on the port once it answers a read command,
// or -1. A daemon accepts connections before its device is open, and closes
// the device again when its last client leaves, dropping clients that come
// meanwhile: the fixture keeps this connection open while the daemon runs.
inline int Hold(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  timeval tv{0, 300000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  // "\get_info" is a command both daemons know and answer at once.
  const char probe[] = "\\get_info\n";
  ok = ok && send(fd, probe, sizeof probe - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof probe - 1);
  char buf[256];
  ok = ok && recv(fd, buf, sizeof buf, 0) > 0;
  if (ok) return fd;
  close(fd);
  return -1;
}

class TDaemon {
public:
  // program: "rigctld" or "rotctld"; extra: further arguments.
  TDaemon(const std::string& program, std::vector<std::string> extra = {}, int port = 0)
      : program_(program), extra_(std::move(extra)), port_(port ? port : FreePort()) {
    Start();
  }
  ~TDaemon() { Stop(); }
  TDaemon(const TDaemon&) = delete;
  TDaemon& operator=(const TDaemon&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Started and answering.
  bool Ready() const { return pid_ > 0 && hold_ >= 0; }
  pid_t Pid() const { return pid_; }

  void Start() {
    if (pid_ > 0) return;
    std::vector<std::string> args = {program_, "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
    args.insert(args.end(), extra_.begin(), extra_.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const std::string path = "/usr/bin/" + program_;
    if (posix_spawn(&pid_, path.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    for (int i = 0; i < 300 && pid_ > 0 && (hold_ = Hold(port_)) < 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (hold_ >= 0) close(hold_);
    hold_ = -1;
  }

private:
  std::string program_;
  std::vector<std::string> extra_;
  int port_;
  pid_t pid_ = -1;
  int hold_ = -1;
};

}  // namespace radiotest
