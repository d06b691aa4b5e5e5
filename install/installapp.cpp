#include "install/installapp.h"

#include "platform/dos/system.h"
#include "platform/tv/statusline.h"

namespace {

// The heap the installer keeps free before it builds a dialog.
constexpr long long kMinFreeMemory = 30000;

// No menus, and no keys on the status line: the dialogs lead the way.
tv::TStatusLine* InstallStatusLine(tv::TRect r) {
  r.a.y = r.b.y - 1;
  return new tv::TStatusLine(r, *new tv::TStatusDef(0, 0xFFFF));
}

}  // namespace

TInstallApp::TInstallApp(TInstallSystem system)
    : TApplication(&InstallStatusLine, &TProgram::InitMenuBar), system_(std::move(system)) {}

void TInstallApp::GetEvent(tv::TEvent& event) {
  if (stage_ == TStage::Starting) {
    stage_ = TStage::Running;
    event = tv::TEvent::Command(tv::evCommand, cmStartInstall);
    return;
  }
  if (stage_ == TStage::Finished) {
    event = tv::TEvent::Command(tv::evCommand, tv::cmQuit);
    return;
  }
  TApplication::GetEvent(event);
  if (event.what == tv::evMouseDown && !(event.mouse.buttons & tv::mbLeftButton)) event.what = tv::evNothing;
}

void TInstallApp::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evCommand && event.message.command == cmStartInstall) {
    ClearEvent(event);
    result = RunInstallation(state, system_);
    stage_ = TStage::Finished;
    return;
  }
  TApplication::HandleEvent(event);
}

bool TInstallApp::LowMemory() { return dos::MemAvail() < kMinFreeMemory; }
