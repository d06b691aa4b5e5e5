#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/tv/clocktick.h"
#include "platform/tv/dialog.h"
#include "texttrack/ephemeris.h"
#include "texttrack/text_tracker.h"
#include "texttrack/track_texts.h"

class TDynamicText;
struct TParams;
namespace tv {
class TCheckBoxes;
class TRadioButtons;
}  // namespace tv

// "Text Track Mode [...]": the primary satellite seen from the primary and
// the secondary site, stepped on every clock tick while it is open, with pause,
// single steps, real time and the ephemeris listing's print modes.
class TTextTrackDialog : public tv::TDialog {
public:
  // time: the first step's time; the settings (the program's record) are
  // read on every tick, and the window's choices go back to them through
  // the store's setters.
  TTextTrackDialog(const TParams& params, TSatellite& satellite, const TSite* primary, const TSite* secondary, double time);

  void HandleEvent(tv::TEvent& event) override;

  bool RealTimeChecked() const;
  bool Paused() const;
  std::int16_t PrintMode() const { return printMode; }
  bool Printing() const { return printing; }

  TTextTracker tracker;

private:
  struct TSiteFields {
    std::array<TDynamicText*, 7> values{};  // azimuth .. site in sun
  };

  void Tick();
  void Step();
  void Refresh();
  void ShowTimes(double t);
  void SetPrintMode(std::int16_t mode);
  void StartPrinting();
  void StopPrinting();
  TListingUnits Units() const;
  void BuildSiteBlock(int x, const char* title, const std::string& name, const TSite* site, const char* rangeLabel,
                      TSiteFields& fields);
  void ShowSite(const TSiteTexts& t, TSiteFields& fields);

  const TParams& params;
  std::int16_t printMode = 0;
  bool printing = false;
  bool busy = false;  // a tick's or Set Time's own dialog is open
  int destination;
  std::string fileName = "pass.txt";

  TDynamicText* dateText = nullptr;
  TDynamicText* timeText = nullptr;
  TDynamicText* intervalText = nullptr;
  // The free area: what is wrong with the state shown, and the shared
  // status line (common/trackstatus.h).
  TDynamicText* faultText = nullptr;
  TDynamicText* statusText = nullptr;
  std::array<TDynamicText*, 5> satValues{};  // lat, lon, alt, phase, in sun
  TSiteFields primaryFields, secondaryFields;
  tv::TCheckBoxes* pause = nullptr;
  tv::TCheckBoxes* realTime = nullptr;
  tv::TRadioButtons* printModes = nullptr;
  TDynamicText* radioText = nullptr;
  TDynamicText* rotatorText = nullptr;
  tv::TTickSubscription tick{this};
};

// Puts text into a value field, redrawing only when it changed.
void SetFieldText(TDynamicText* field, const std::string& text);
