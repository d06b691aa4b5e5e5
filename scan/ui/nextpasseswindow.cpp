/*
 * Keeps a live list of the coming passes of the active satellites, raises their alerts and can
 * steer the radio and rotator by them. Rebuild makes the model from the satellites, sites and
 * settings and notes a signature of what it used; Tick, run from the clock broadcast, does its
 * work once a second and rebuilds when that signature no longer fits. Otherwise it updates the
 * model, runs the actions of the pass events, feeds the devices and refreshes the list, in that
 * order. Satellites are known by their index, which the model's propagators, names_ and catalogs_
 * share.
 */
#include "scan/ui/nextpasseswindow.h"

#include <cmath>

#include "common/dynamictext.h"
#include "common/elementage.h"
#include "common/helpctx.h"
#include "common/statustext.h"
#include "platform/dos/clock.h"
#include "platform/tv/keys.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/screen.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "print/printjob.h"
#include "scan/nextpassrows.h"
#include "scan/ui/printrun.h"
#include "radio/radio_control.h"
#include "store/extsettings.h"
#include "store/horizonmasks.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

// The list: one line a pass, drawn from the window's model.
class TNextPassList : public tv::TListViewer {
public:
  TNextPassList(const tv::TRect& bounds, tv::TScrollBar* sb, TNextPassesWindow& window)
      : TListViewer(bounds, 1, nullptr, sb), window_(window) {}

  std::string GetText(int item, int maxLen) override {
    const TNextPasses* m = window_.Model();
    // The list can be asked for text before the window has its first model, or for a row past the
    // last pass; both give an empty line.
    if (m == nullptr || item < 0 || item >= static_cast<int>(m->Passes().size())) return {};
    const TNextPass& n = m->Passes()[std::size_t(item)];
    const TTimeStyle style{Params.TimeUtc != 0, Params.DateFormat};
    return NextPassLine(n, window_.NameOf(n.satellite), m->Now(), style).substr(0, std::size_t(std::max(0, maxLen)));
  }

private:
  TNextPassesWindow& window_;
};

namespace {

constexpr int kWidth = 80, kHeight = 20;

// The bell and the status line; the window clears the notice when its
// time is over.
class TScreenActionSink : public TSpawnActionSink {
public:
  // Holds a reference into the window, which owns this sink, so the two end together. The time
  // written through it is what Tick and the destructor go by to clear the notice.
  explicit TScreenActionSink(double& noticeUntil) : noticeUntil_(noticeUntil) {}
  void Bell() override { tv::TScreen::Bell(); }
  void Notice(const std::string& text, double until) override {
    ShowNotice(text);
    noticeUntil_ = until;
  }

private:
  double& noticeUntil_;
};

// Picks out a window of this kind by its dynamic type; any other view, or null, gives false.
bool IsNextPassesWindow(tv::TView* v) { return dynamic_cast<TNextPassesWindow*>(v) != nullptr; }

}  // namespace

TNextPassesWindow::TNextPassesWindow(std::function<void(const std::string&)> track)
    : TModelessDialog(tv::TRect(0, 0, kWidth, kHeight), "Next Passes"), track_(std::move(track)),
      ownSink_(std::make_unique<TScreenActionSink>(noticeUntil_)),
      follower_([this](unsigned parts) {
        // Only changes to the sites or units rebuild the list at once. Changed satellites are
        // found by the signature test in Tick.
        if (parts & (kParamSites | kParamUnits)) Rebuild();
      }) {
  options |= tv::ofCentered;
  flags = tv::wfMove | tv::wfClose;
  helpCtx = hcNextPasses;
  sink_ = ownSink_.get();
  // Over the list's text, which starts a column in.
  Insert(new tv::TStaticText(tv::TRect(3, 1, kWidth - 3, 2), kNextPassHeading));
  auto* sb = new tv::TScrollBar(tv::TRect(kWidth - 3, 2, kWidth - 2, kHeight - 3));
  Insert(sb);
  list_ = new TNextPassList(tv::TRect(2, 2, kWidth - 3, kHeight - 3), sb, *this);
  list_->helpCtx = hcNextPasses;
  Insert(list_);
  sitesText_ = new TDynamicText(tv::TRect(2, kHeight - 3, kWidth - 2, kHeight - 2), "");
  Insert(sitesText_);
  Insert(new tv::TStaticText(tv::TRect(2, kHeight - 2, kWidth - 2, kHeight - 1),
                             "Enter Track   M Both sites   A Auto radio/rotator   P Print   Esc Close"));
  list_->Select();
  // Has to come last: Rebuild writes to sitesText_ and runs Tick, which uses list_ and sink_.
  Rebuild();
}

TNextPassesWindow::~TNextPassesWindow() {
  // A notice still showing would otherwise stay on the status line, as no Tick is left to take it
  // down.
  if (noticeUntil_ > 0) ClearNotice();
}

std::string TNextPassesWindow::NameOf(int satellite) const {
  return satellite >= 0 && satellite < static_cast<int>(names_.size()) ? names_[std::size_t(satellite)] : "";
}

void TNextPassesWindow::SetMutual(bool mutual) {
  if (mutual == mutual_) return;
  mutual_ = mutual;
  Rebuild();
}

// Replaces the model and all that is numbered along with it. The names and catalog numbers are
// added in the same loop as the propagators, which keeps one index valid for all three.
void TNextPassesWindow::Rebuild() {
  names_.clear();
  catalogs_.clear();
  std::vector<std::unique_ptr<TPropagator>> props;
  if (MasterSatList) {
    for (const TSatellite* sat : ActiveSatellites(*MasterSatList, ActiveSatNames)) {
      props.push_back(sat->MakePropagator());
      names_.push_back(sat->elements.Name.Str());
      // The published set's number is preferred; the catalog text of the elements stands in when
      // there is no such set.
      const TPublishedSet* published = sat->Published();
      catalogs_.push_back(published != nullptr ? std::to_string(published->catalogNumber)
                                               : sat->elements.Catalog.Str());
    }
  }
  TScanSites sites;
  if (MasterSiteList) {
    sites.primary = MasterSiteList->FindName(Params.PrimarySiteName);
    // Left null unless both sites are asked for, which makes the model look from the primary site
    // alone.
    if (mutual_) sites.secondary = MasterSiteList->FindName(Params.SecondarySiteName);
  }
  alerts_ = ExtSettings ? ReadPassAlertSettings(*ExtSettings) : TPassAlertSettings();
  std::string what;
  if (sites.primary == nullptr) {
    // Nothing to look from: no list.
    props.clear();
    names_.clear();
    what = "No primary site has been selected (Edit | Sites)";
  } else if (mutual_ && sites.secondary == nullptr) {
    props.clear();
    names_.clear();
    what = "Both sites: no secondary site has been selected";
  } else {
    what = (mutual_ ? "Both sites: " + sites.primary->Name.Str() + " and " + sites.secondary->Name.Str()
                    : "Primary site: " + sites.primary->Name.Str());
    if (props.empty()) what += "   (no active satellites)";
  }
  // The propagators move into the model, so props is empty from here on; the test for active
  // satellites above has to come before this. There are 1440 minutes in a day.
  model_ = std::make_unique<TNextPasses>(std::move(props), RefineSitesOf(sites), alerts_.alertMinutes / 1440);
  auto_ = TAutoPass(alerts_.autoNames);
  // The setting decides only until the user has switched auto mode in this window; after that the
  // user's choice outlasts a rebuild.
  if (!autoChosen_) autoOn_ = alerts_.autoPass;
  what_ = what;
  // Taken before the Tick below, which compares against it: with the old signature that Tick would
  // find the list stale and rebuild again, without end.
  signature_ = Signature();
  ShowWhat();
  // No real second is -1, so the Tick below does its work even if this second was already handled.
  second_ = -1;
  Tick();
}

std::string TNextPassesWindow::Signature() const {
  // Names and epochs of the active satellites, the sites' places: what the
  // list was made from.
  std::string s;
  if (MasterSatList) {
    for (const TSatellite* sat : ActiveSatellites(*MasterSatList, ActiveSatNames)) {
      s += sat->elements.Name.Str();
      // The zero bytes keep neighbouring entries apart, so that the end of one and the start of
      // the next cannot be read as a different pair.
      s += '\0';
      s += std::to_string(sat->elements.Epoch) + std::to_string(sat->elements.MeanMotion);
      s += '\0';
    }
  }
  if (MasterSiteList) {
    // The secondary site counts even while only the primary one is used, so a change to it also
    // rebuilds the list.
    for (const std::string& name : {Params.PrimarySiteName, Params.SecondarySiteName}) {
      if (const TSite* site = MasterSiteList->FindName(name)) {
        s += std::to_string(site->FixedPos.x) + std::to_string(site->FixedPos.y) + std::to_string(site->FixedPos.z) +
             std::to_string(site->MinElevation);
      }
      s += '\0';
    }
  }
  if (ExtSettings) s += SiteMaskText(*ExtSettings, Params.PrimarySiteName) + '\0' +
                        SiteMaskText(*ExtSettings, Params.SecondarySiteName);
  return s;
}

bool TNextPassesWindow::Stale() const { return Signature() != signature_; }

void TNextPassesWindow::SetAutoPass(bool on) {
  // Marks the choice as the user's own, so that Rebuild stops taking it from the settings.
  autoOn_ = on;
  autoChosen_ = true;
  ShowWhat();
}

void TNextPassesWindow::ShowWhat() {
  std::string text = what_;
  if (autoOn_) {
    text += "   Auto: ";
    const TNextPass* n = auto_.Current();
    text += n ? NameOf(n->satellite) : std::string("waiting");
    // Auto mode may be on with nothing to steer; the line then says so, while the choice of
    // satellites goes on.
    if (!RadioControl || !RadioControl->Configured()) text += " (no radio or rotator)";
  }
  sitesText_->SetText(text);
}

void TNextPassesWindow::FeedDevices(double now) {
  if (!autoOn_ || !model_) return;
  // The choice is made and shown even when the window is not in front, so the line stays current;
  // only the feeding below depends on that.
  const int satellite = auto_.Choose(*model_, names_, now);
  ShowWhat();
  // In front only: a text track window over it feeds its own satellite.
  if (satellite < 0 || !(state & tv::sfSelected) || !RadioControl || !RadioControl->Configured()) return;
  // The index counts the active satellites at the last rebuild, not the places in MasterSatList,
  // so the satellite is looked up by name.
  const TSatellite* sat = MasterSatList ? MasterSatList->FindName(NameOf(satellite)) : nullptr;
  if (sat != nullptr) FeedRadio(now, *sat, model_->Sites().primary);
}

void TNextPassesWindow::Tick() {
  const double now = dos::UtcNowDays();
  const long long second = std::llround(now * 86400);
  // Clock ticks that fall in a second already handled end here.
  if (second == second_ || !model_) return;
  second_ = second;
  if (Stale()) {
    // Rebuild ends with a Tick of its own, so the rest has already been done when it returns.
    Rebuild();
    return;
  }
  // The focused pass stays focused as others come and go.
  const TNextPass* focused = nullptr;
  if (list_->focused >= 0 && list_->focused < static_cast<int>(model_->Passes().size()))
    focused = &model_->Passes()[std::size_t(list_->focused)];
  // Copied out now because Update may change the list of passes, after which focused could point
  // at another pass or at nothing.
  const int satellite = focused ? focused->satellite : -1;
  const double first = focused ? focused->pass.first : 0;
  // Comes before the pass events are run: a notice they raise sets a new time and must not be
  // cleared in the same tick.
  if (noticeUntil_ > 0 && now >= noticeUntil_) {
    noticeUntil_ = 0;
    ClearNotice();
  }
  std::vector<TPassEvent> events;
  model_->Update(now, &events);
  if (!events.empty())
    RunPassActions(events, *model_, alerts_, *sink_,
                   [this](int i) { return i < static_cast<int>(catalogs_.size()) ? catalogs_[std::size_t(i)] : ""; });
  FeedDevices(now);
  Fill();
  if (satellite >= 0) {
    const std::vector<TNextPass>& passes = model_->Passes();
    for (std::size_t i = 0; i < passes.size(); ++i) {
      // The satellite and a start within one minute identify the pass, so a start that moved by 20
      // seconds still matches. If the pass is gone, no row is focused here.
      if (passes[i].satellite == satellite && std::fabs(passes[i].pass.first - first) < 1.0 / 1440) {
        if (static_cast<int>(i) != list_->focused) list_->FocusItemNum(static_cast<int>(i));
        break;
      }
    }
  }
  list_->DrawView();
}

void TNextPassesWindow::Fill() {
  const int n = static_cast<int>(model_->Passes().size());
  // Has to run before Tick puts the focus back, since the viewer accepts only rows within its
  // range.
  if (list_->range != n) list_->SetRange(n);
}

void TNextPassesWindow::Print() {
  if (!model_) return;
  const TTimeStyle style{Params.TimeUtc != 0, Params.DateFormat};
  RunScanPrintout(destination_, "nextpass.txt", [&](TPrintJob& job) {
    PrintNextPasses(job, *model_, [this](int i) { return NameOf(i); }, style, [] { return false; });
  });
}

void TNextPassesWindow::HandleEvent(tv::TEvent& event) {
  if (event.what == tv::evKeyDown) {
    // The low byte of the key code is the character, the high byte the scan code. Enter is
    // compared with the whole code instead.
    const char c = static_cast<char>(event.keyDown.keyCode & 0xFF);
    if (event.keyDown.keyCode == tv::kbEnter) {
      ClearEvent(event);
      // Enter is used up even when there is no pass to track or no callback to call.
      if (model_ && list_->focused >= 0 && list_->focused < static_cast<int>(model_->Passes().size()) && track_)
        track_(NameOf(model_->Passes()[std::size_t(list_->focused)].satellite));
      return;
    }
    if (c == 'm' || c == 'M') {
      ClearEvent(event);
      SetMutual(!mutual_);
      return;
    }
    if (c == 'a' || c == 'A') {
      ClearEvent(event);
      SetAutoPass(!autoOn_);
      return;
    }
    if (c == 'p' || c == 'P') {
      ClearEvent(event);
      Print();
      return;
    }
  }
  TModelessDialog::HandleEvent(event);
  // The base class goes first, so the views inside get the broadcast too.
  if (event.what == tv::evBroadcast && event.message.command == tv::cmClockTick) Tick();
}

void OpenNextPassesWindow(std::function<void(const std::string&)> track) {
  // The callback is kept by the window, so whatever it refers to must last as long as the window
  // stays open.
  tv::OpenModeless(new TNextPassesWindow(std::move(track)), IsNextPassesWindow);
}
