#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/tv/clocktick.h"
#include "platform/tv/modelessdialog.h"
#include "scan/autopass.h"
#include "scan/nextpasses.h"
#include "scan/passactions.h"
#include "store/paramchanges.h"

class TDynamicText;
class TNextPassList;

// View | Next Passes: the upcoming passes of the active satellites over the
// primary site, or both sites mutually, for the next 24 hours, by AOS. It
// stays open while the user works; every second of the program's clock
// the countdowns move on and the list takes the passes the day's end
// reaches. Enter tracks the pass's satellite (F3); M switches between the
// primary site and both sites; P prints the list with the refined times.
// The alerts and the AOS/LOS commands of orbwatch.ini run while it is open,
// and, with AUTO_PASS, the radio and the rotator get ready for the next
// pass of the chosen satellites and follow it while the window is the one
// in front (the text track window feeds them its own satellite).
class TNextPassesWindow : public tv::TModelessDialog {
public:
  // track: what Enter does with the satellite's name (makes it the primary
  // satellite and opens the text track window).
  explicit TNextPassesWindow(std::function<void(const std::string&)> track);
  ~TNextPassesWindow() override;

  void HandleEvent(tv::TEvent& event) override;

  // One step of the clock: the list brought to now when the second moved.
  void Tick();
  // The set, sites and settings read again (the parameters changed).
  void Rebuild();
  bool Mutual() const { return mutual_; }
  void SetMutual(bool mutual);
  const TNextPasses* Model() const { return model_.get(); }
  // The automatic next pass for the radio and the rotator (AUTO_PASS; A
  // turns it on and off while the window is open).
  bool AutoPass() const { return autoOn_; }
  void SetAutoPass(bool on);
  const TAutoPass& Auto() const { return auto_; }
  std::string NameOf(int satellite) const;
  // Where the actions go; the window's own rings the bell and shows the
  // notice on the status line.
  void SetActionSink(TPassActionSink* sink) { sink_ = sink; }

private:
  void Fill();
  void Print();
  // True when the active satellites, their elements or the sites changed
  // since the list was made.
  bool Stale() const;
  std::string Signature() const;
  void ShowWhat();
  void FeedDevices(double now);

  std::function<void(const std::string&)> track_;
  std::unique_ptr<TNextPasses> model_;
  std::vector<std::string> names_, catalogs_;
  TPassAlertSettings alerts_;
  TAutoPass auto_;
  bool autoOn_ = false;
  bool autoChosen_ = false;  // A was pressed: the settings no longer decide
  std::string signature_, what_;
  bool mutual_ = false;
  long long second_ = -1;
  int destination_ = 0;
  TNextPassList* list_ = nullptr;
  TDynamicText* sitesText_ = nullptr;
  TPassActionSink* sink_ = nullptr;
  double noticeUntil_ = 0;  // day number the status-line notice stands until
  std::unique_ptr<TPassActionSink> ownSink_;
  tv::TTickSubscription tick_{this};
  TParamFollower follower_;
};

// Opens the window, or brings the open one to the front.
void OpenNextPassesWindow(std::function<void(const std::string&)> track);
