#pragma once
// The download tests' HTTP(S) server on 127.0.0.1 (element_server.py),
// started on a free port and stopped when the object goes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace owttest {

class TElementServer {
public:
  // Serves the files of `folder`; with a certificate and key, over HTTPS.
  explicit TElementServer(const std::string& folder, const std::string& cert = "", const std::string& key = "") {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
    std::string script = std::string(OWT_SOURCE_DIR) + "/tests/support/element_server.py";
    std::vector<std::string> args = {"python3", script, folder};
    if (!cert.empty()) args.insert(args.end(), {cert, key});
    pid_ = fork();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[1]);
      close(fromChild[0]);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("python3", argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    stdin_ = toChild[1];
    FILE* out = fdopen(fromChild[0], "r");
    if (out == nullptr || std::fscanf(out, "%d", &port_) != 1) port_ = 0;
    if (out != nullptr) std::fclose(out);
    if (port_ == 0) {
      Stop();
      throw std::runtime_error("the element server did not start");
    }
  }
  TElementServer(const TElementServer&) = delete;
  TElementServer& operator=(const TElementServer&) = delete;
  ~TElementServer() { Stop(); }

  int Port() const { return port_; }
  // The address of a path on this server, such as "/files/sets.xml".
  std::string Url(const std::string& path, bool https = false) const {
    return std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }

private:
  void Stop() {
    if (pid_ <= 0) return;
    close(stdin_);
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

}  // namespace owttest
