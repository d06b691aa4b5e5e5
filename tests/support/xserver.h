#pragma once
// A virtual X server of the test's own, programs on it, keys sent to their
// windows and the screen read back.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace owttest {

// A started program, ended (SIGTERM, then SIGKILL) when the object goes.
class TChild {
public:
  TChild() = default;
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;
  ~TChild() { Stop(); }

  // Starts argv[0] found on PATH with extra "NAME=value" entries in its
  // environment; stdout goes to outFd when it is not -1.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}, int outFd = -1) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const std::string& e : env) envStrings.push_back(e);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) pid_ = -1;
    return pid_ > 0;
  }
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

private:
  pid_t pid_ = -1;
};

// Xvfb on a display number it picks itself, reached through its local
// socket only.
class TVirtualDisplay {
public:
  TVirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                   std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
  }
  ~TVirtualDisplay() {
    if (display_) XCloseDisplay(display_);
    server_.Stop();
  }
  bool Ready() const { return display_ != nullptr; }
  const std::string& Name() const { return name_; }
  Display* X() const { return display_; }

  // The top-level window whose WM_CLASS instance is name; None when there
  // is none yet.
  Window FindWindow(const std::string& name) const {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = None;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &n)) return None;
    for (unsigned i = 0; i < n && found == None; ++i) {
      XClassHint hint{};
      if (XGetClassHint(display_, children[i], &hint)) {
        if (hint.res_name && name == hint.res_name) found = children[i];
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
      }
    }
    if (children) XFree(children);
    return found;
  }

  // A key press and release as if typed into the window.
  void SendKey(Window window, KeySym key) const {
    XKeyEvent e{};
    e.display = display_;
    e.window = window;
    e.root = DefaultRootWindow(display_);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = XKeysymToKeycode(display_, key);
    e.type = KeyPress;
    XSendEvent(display_, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&e));
    e.type = KeyRelease;
    XSendEvent(display_, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    XFlush(display_);
  }

  // The screen's pixels as 0xRRGGBB, row by row.
  std::vector<std::uint32_t> Screenshot(int& width, int& height) const {
    Window root = DefaultRootWindow(display_);
    XWindowAttributes a;
    XGetWindowAttributes(display_, root, &a);
    width = a.width;
    height = a.height;
    std::vector<std::uint32_t> out(static_cast<size_t>(width) * height);
    XImage* image = XGetImage(display_, root, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out[static_cast<size_t>(y) * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    XDestroyImage(image);
    return out;
  }

private:
  TChild server_;
  std::string name_;
  Display* display_ = nullptr;
};

}  // namespace owttest
