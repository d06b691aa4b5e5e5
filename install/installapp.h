#pragma once

#include "install/procedure.h"
#include "install/state.h"
#include "install/system.h"
#include "platform/tv/program.h"

// The start command: the first event the installer hands itself.
constexpr std::uint16_t cmStartInstall = 1000;

// The installer: its event source hands out the start command first, the
// start command runs the installation, and the next event after it is Quit.
// Presses of mouse buttons other than the left one are dropped.
class TInstallApp : public tv::TApplication {
public:
  explicit TInstallApp(TInstallSystem system = TInstallSystem::Host());

  void GetEvent(tv::TEvent& event) override;
  void HandleEvent(tv::TEvent& event) override;
  bool LowMemory() override;

  TInstallState state;
  TInstallResult result = TInstallResult::Cancelled;

private:
  enum class TStage { Starting, Running, Finished };
  TStage stage_ = TStage::Starting;
  TInstallSystem system_;
};
