/*
 * Opens the track screen from the text program and undoes its effects on the way out.
 * RunGraphicTrack warns about old elements, enters graphics mode and calls RunTrackScreen, which
 * marks the named satellites and sites and runs the control box. Two session objects clean up in
 * their destructors, so the box is destroyed and the marks cleared before graphics mode is left.
 */
#include "graphics/track.h"

#include <memory>
#include <string>

#include "common/elementage.h"
#include "common/helpctx.h"
#include "common/messagebox.h"
#include "graphics/controlbox.h"
#include "graphics/graphics_mode.h"
#include "graphics/guarded.h"
#include "platform/bgi/graph.h"
#include "platform/dos/clock.h"
#include "store/elementsources.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

// Gives the tracked marks back and leaves graphics mode however the screen
// ends.
struct TTrackSession {
  std::unique_ptr<TControlBox>& box;
  const TTrackInputs& inputs;
  ~TTrackSession() {
    // The box is static and would otherwise last until the program ends; it goes before the marks
    // are cleared.
    box.reset();
    if (inputs.masterSats) DeselectAll(*inputs.masterSats);
    if (inputs.masterSites) DeselectAll(*inputs.masterSites);
  }
};

struct TGraphicsSession {
  ~TGraphicsSession() { LeaveGraphicsMode(); }
};

}  // namespace

// The lists are lent as plain pointers and must outlive the inputs; the zone offset is copied at
// this moment.
TTrackInputs ProgramTrackInputs() {
  return {.params = Params,
          .masterSats = MasterSatList.get(),
          .masterSites = MasterSiteList.get(),
          .activeSats = ActiveSatList.get(),
          .activeSites = ActiveSiteList.get(),
          .satNames = &ActiveSatNames,
          .siteNames = &ActiveSiteNames,
          .zoneOffset = dos::ZoneOffset};
}

void RunTrackScreen(const TTrackInputs& inputs) {
  if (inputs.masterSats && inputs.satNames) SelectByNames(*inputs.masterSats, *inputs.satNames);
  if (inputs.masterSites && inputs.siteNames) SelectByNames(*inputs.masterSites, *inputs.siteNames);
  static std::unique_ptr<TControlBox> controlbox;
  // Set up before the box is created, so an exception during creation still clears the marks.
  TTrackSession session{controlbox, inputs};
  CreateGuarded(controlbox, "controlbox in track", inputs);
  controlbox->Run();
}

bool RunGraphicTrack() {
  const TTrackInputs inputs = ProgramTrackInputs();
  // Said in text mode, before the screen changes, so it can be read.
  if (const TSatellite* sat = inputs.masterSats ? inputs.masterSats->FindName(inputs.params.PrimarySatName) : nullptr) {
    // The elements' age is judged at the time the screen will show: now, or the stored start time.
    const double time = inputs.params.TrackRealTime ? dos::UtcNowDays() : inputs.params.TrackStartTime;
    WarnOldElements(sat->elements, time, ElementAgeLimit(), hcTrackGraphics);
  }
  if (!EnterGraphicsMode()) {
    // A warning: the text program goes on. The reason tells a user without
    // a display what is missing.
    std::string text = "\x03" + std::string(kGraphicsInitError);
    if (std::string reason = bgi::GraphOpenError(); !reason.empty()) text += "\r\x03" + reason;
    MessageBox(text, mfWarning | mfOKButton, hcTrackGraphics);
    return false;
  }
  // Made only after graphics mode has started, so the failure return above does not try to leave
  // it.
  TGraphicsSession graphics;
  RunTrackScreen(inputs);
  return true;
}
