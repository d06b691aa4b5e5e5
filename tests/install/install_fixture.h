#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/statuswindow.h"
#include "install/installapp.h"
#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "tests/support/scratch_dir.h"

namespace installtest {

namespace fs = std::filesystem;

// Two scratch folders as drives: A: the distribution (the source), C: the
// user's disk. The working directory is a third one.
class TScratchDrives {
public:
  TScratchDrives() {
    fs::create_directories(source);
    fs::create_directories(disk);
    fs::create_directories(work);
    fs::current_path(work);
    setenv("OWT_DRIVE_A", source.c_str(), 1);
    setenv("OWT_DRIVE_C", disk.c_str(), 1);
  }
  ~TScratchDrives() {
    unsetenv("OWT_DRIVE_A");
    unsetenv("OWT_DRIVE_C");
  }
  static void Write(const fs::path& f, const std::string& text) {
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string Read(const fs::path& f) { return owttest::ReadFile(f); }

  // The old working directory comes back and all goes once the drives end.
  owttest::TScratchDir scratch{"owt_install"};
  const fs::path root = scratch.Path(), source = root / "floppy", disk = root / "disk", work = root / "work";
};

// One step of a screen script: when the screen shows `when`, `then` runs
// (it feeds keys or changes files); a step runs once.
struct TStep {
  std::string when;
  std::function<void()> then;
};

// The installer on a headless 80 x 25 screen, driven by a screen script.
class InstallTest : public ::testing::Test {
protected:
  void SetUp() override {
    system.diskFree = [this](int drive) {
      drives.push_back(drive);
      return freeBytes;
    };
    system.runArchive = [this](const std::string& archive, int& exitCode) {
      runs.push_back(archive);
      runDirs.push_back(fs::current_path());
      exitCode = exitCodes.empty() ? 0 : exitCodes.front();
      if (!exitCodes.empty()) exitCodes.erase(exitCodes.begin());
      return startCode;
    };
  }
  void TearDown() override {
    ResetStatusWindows();
    tv::TScreen::Close();
  }

  // The text of the message box on the screen, its lines trimmed and
  // joined by "|".
  std::string BoxText() const {
    std::string s;
    for (int y = 10; y <= 13; ++y) {
      std::string line = screen->Text(18, y, 45);
      size_t a = line.find_first_not_of(' ');
      size_t b = line.find_last_not_of(' ');
      if (y > 10) s += "|";
      s += a == std::string::npos ? "" : line.substr(a, b - a + 1);
    }
    while (s.size() >= 1 && s.back() == '|') s.pop_back();
    return s;
  }
  std::string BoxTitle() const { return screen->Text(15, 8, 50); }

  // Runs the installer to its end with the steps; every message box that
  // comes up is kept in `boxes` (its text, as BoxText gives it).
  // The screen lives as long as the application.
  TInstallResult Install(std::vector<TStep> steps) {
    screen = tv::THeadlessScreen::Install(80, 25);
    screen->SetStarveLimit(400);
    ResetStatusWindows();
    auto next = std::make_shared<size_t>(0);
    auto lastBox = std::make_shared<std::string>();
    screen->OnIdle([this, steps = std::move(steps), next, lastBox] {
      if (screen->Pending() != 0) return;
      std::string title = BoxTitle();
      bool box = title.find(" Warning ") != std::string::npos || title.find(" Error ") != std::string::npos ||
                 title.find(" Information ") != std::string::npos;
      std::string text = box ? BoxText() : std::string();
      if (box && text != *lastBox) boxes.push_back(text);
      *lastBox = text;
      if (*next < steps.size() && screen->Contains(steps[*next].when)) {
        steps[(*next)++].then();
        lastBox->clear();  // the next box is a new one, even with the same text
      }
    });
    TInstallApp app(system);
    app.state = state;
    app.Run();
    state = app.state;
    screen->OnIdle(nullptr);
    screen = nullptr;
    return app.result;
  }

  // Feeds keys.
  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) screen->FeedKey(k);
  }
  std::function<void()> Press(std::initializer_list<uint16_t> keys) {
    std::vector<uint16_t> k(keys);
    return [this, k] {
      for (uint16_t key : k) screen->FeedKey(key);
    };
  }
  std::function<void()> Type(const std::string& text) {
    return [this, text] { screen->FeedText(text); };
  }

  // Enter on the source dialog and on the target dialog, Yes to creating
  // the program path (unless it exists), then the steps given.
  std::vector<TStep> Through(std::vector<TStep> middle, bool createTarget = true) {
    std::vector<TStep> steps = {{"Source Path", Press({tv::kbEnter})}, {"Program Path", Press({tv::kbEnter})}};
    if (createTarget) steps.push_back({"OK to create it now?", Press({tv::kbEnter})});
    for (auto& s : middle) steps.push_back(std::move(s));
    return steps;
  }

  void Script(const std::string& text) { TScratchDrives::Write(drives_.source / "install.cfg", text); }

  TScratchDrives drives_;
  tv::THeadlessScreen* screen = nullptr;
  TInstallSystem system;
  TInstallState state;
  long long freeBytes = 100000000;
  std::vector<int> exitCodes;
  int startCode = 0;
  std::vector<int> drives;
  std::vector<std::string> runs;
  std::vector<fs::path> runDirs;
  std::vector<std::string> boxes;
};

}  // namespace installtest
