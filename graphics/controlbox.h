#pragma once
// The controller of the graphics track screen: it owns the windows, keeps
// the track time and interval, steps time and handles the keys.
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/aerchart.h"
#include "graphics/graphwindow.h"
#include "graphics/screenrect.h"
#include "graphics/siteview.h"
#include "graphics/timewindow.h"
#include "graphics/trackinputs.h"
#include "graphics/trackview.h"
#include "orbit/timebase.h"

inline constexpr const char* kBottomTitle = "OrbWatch Version 3.0";
// The help box's two identification lines, right-aligned above "F1 : HELP".
inline constexpr const char* kHelpLine1 = "OrbWatch 3.0";
inline constexpr const char* kHelpLine2 = "Satellite Tracker";
inline constexpr const char* kHelpKeyLine = "F1 : HELP";


class TControlBox {
 public:
  // Opens the screen on the inputs: the tracked lists, the windows and the
  // name images, all drawn once. The inputs' record and lists must outlive
  // the screen.
  explicit TControlBox(const TTrackInputs& inputs);
  // Keeps the time and interval for the next opening and gives the tracked
  // lists back.
  virtual ~TControlBox();

  virtual void RedrawBottom();
  virtual void DrawBottom();
  virtual void DrawHelpBox();
  // The shared status line (common/trackstatus.h) of the primary satellite,
  // and what is wrong with its state, under the help lines; drawn when it
  // changed, or always with force.
  void DrawStatusLine(bool force);
  virtual void DrawBottomWindow();
  virtual void SelectBottomClient();
  virtual void TimeToParts();
  virtual void PartsToTime();
  virtual void UpdateWindows();
  // Interval = value, kept within a day: beyond it, limit (or -limit).
  virtual void SetInterval(double value, double limit);
  // Up (increase) or Down on the selected field.
  virtual void ChangeTimeField(bool up);
  virtual void Step();

  // Runs until the exit key or a quit request (platform/tv/quitrequest.h).
  void Run();
  // One turn of the loop: a step unless paused, then at most one key. In
  // real time the picture changes only with the clock's second or a key,
  // paused only with a key: the step comes only then, and the turn waits
  // for the next change instead of drawing the same picture again.
  void Turn();
  // Reads at most one key and acts on it, waiting up to waitMs for it;
  // false when none came.
  bool HandleKey(int waitMs = 0);
  void HandleCommand(int code, char ch);

  // The time box shows local or UTC time and blanks the interval in real
  // time; called after the settings behind it change.
  void RefreshTimeBox();
  // Recomputes every tracked satellite at Time.
  void ComputeStates();
  void SwitchSiteWindows();
  // The redraw key: every window drawn again on a cleared screen.
  void RedrawScreen();
  void ShowFunctions();
  void ChooseGlobe();
  void EditAttributes();
  void EditColors();

  // The views keep references into it.
  TTrackInputs Inputs;
  bool Paused = false;
  // The clock time of the last step in real time, and whether a key has
  // come since (its command may change what the step draws).
  double SteppedClock = -1;
  bool KeySinceStep = true;
  std::int16_t Selected = 0;
  double Time = 0;
  double Interval = 0;
  TTimeRec TimeParts;
  TTimeRec IntervalParts;
  bool Backward = false;
  TScreenRect BottomRect;
  std::int32_t FrameColor, BoxColor, LabelColor, TextColor, HiliteColor;
  std::unique_ptr<TGraphWindow> viewer;
  std::unique_ptr<TTrackView> trackwindow;
  std::unique_ptr<TSiteView> gview1, gview2;
  std::unique_ptr<TAerChart> aerchart;
  std::unique_ptr<TTimeWindow> timewindow;
  TScreenRect NarrowRect, WideRect, SiteRect1, SiteRect2;
  bool Done = false;
  std::string StatusShown;

 private:
  void ChangeDate(int field, bool up);
  void ChangeYearOrMonth(bool year, bool up);
  const TSite* PrimarySite() const;
  const TSite* SecondarySite() const;
  // Real-time tracking drives the radio and rotator for the primary
  // satellite seen from the primary site.
  void FeedPrimary();
};

// The latest track time the time base can show and step to.
double LatestTrackTime();
