#pragma once

#include <string>
#include <vector>

#include "app/instance_lock.h"
#include "platform/tv/palette.h"
#include "platform/tv/program.h"

// The main program's application object: menus, status line and hints,
// help, colours, the start-up loading and the shutdown saving, and the
// command dispatch to the features.
class TTrackApp : public tv::TApplication {
public:
  TTrackApp();
  ~TTrackApp() override;

  void GetEvent(tv::TEvent& event) override;
  void HandleEvent(tv::TEvent& event) override;
  const tv::TPalette& GetPalette() const override;
  // The program keeps its memory reserve: a view that would eat into it is
  // not made (the caller shows the low-memory message).
  bool LowMemory() override;

  static tv::TMenuBar* InitMenuBar(tv::TRect r);
  static tv::TStatusLine* InitStatusLine(tv::TRect r);

  // Commands of the application frame.
  void About();
  void TextColors();
  void NewParamsCommand();
  void OpenParamsCommand();
  void SaveParamsCommand();
  void SaveParamsAsCommand();
  void TrackGraphicsCommand();
  void SystemConfigCommand();
  void ShowHelp();

  // Another copy of the program holds the working directory: the databases
  // are not written.
  bool ReadOnly() const { return readOnly_; }
  void SetPalette(const std::string& bytes);

  // One line per file that the last shutdown could not write, for the
  // terminal once it is restored.
  static const std::vector<std::string>& SaveFailures();

private:
  void CheckMapFiles();
  TInstanceLock lock_;
  bool readOnly_ = false;
  tv::TPalette palettes_[3];
};
