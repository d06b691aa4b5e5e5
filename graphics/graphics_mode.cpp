#include "graphics/graphics_mode.h"

#include <cstdio>
#include <cstdlib>

#include "graphics/graphics_backend.h"
#include "platform/bgi/graph.h"
#include "platform/tv/cursesscreen.h"
#include "platform/tv/program.h"
#include "platform/tv/quitrequest.h"

bool InitGraphics() {
  if (bgi::RegisterDriver() < 0) return false;
  if (bgi::RegisterSmallFont() < 0) {
    std::printf("Small: %s\n", bgi::GraphErrorMsg(bgi::GraphResult()).c_str());
    std::exit(1);
  }
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  return bgi::GraphResult() == bgi::kGraphOk;
}

void CloseGraphics() { bgi::CloseGraph(); }

bool EnterGraphicsMode() {
  tv::TProgram* app = tv::TProgram::application;
  if (app) app->Suspend();
  // The pop-ups' key waits end when the program is asked to quit.
  bgi::SetKeyWaitBreak(&tv::QuitRequested);
  if (auto kind = GraphicsChoice()) bgi::SelectBackend(*kind);
  // Shown in the terminal, the track screen needs what the desktop needs.
  bgi::SetTerminalLimits({tv::kMinScreenCols, tv::kMinScreenRows, &tv::TooSmallMessage});
  if (InitGraphics()) return true;
  if (app) app->Resume();
  return false;
}

void LeaveGraphicsMode() {
  CloseGraphics();
  if (tv::TProgram* app = tv::TProgram::application) app->Resume();
}
