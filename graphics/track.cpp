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
#include "store/elementsources.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

// The help context of the Track (Graphics) command.

// Gives the tracked marks back and leaves graphics mode however the screen
// ends.
struct TTrackSession {
  std::unique_ptr<TControlBox>& box;
  ~TTrackSession() {
    box.reset();
    if (MasterSatList) DeselectAll(*MasterSatList);
    if (MasterSiteList) DeselectAll(*MasterSiteList);
  }
};

struct TGraphicsSession {
  ~TGraphicsSession() { LeaveGraphicsMode(); }
};

}  // namespace

void RunTrackScreen() {
  if (MasterSatList) SelectByNames(*MasterSatList, ActiveSatNames);
  if (MasterSiteList) SelectByNames(*MasterSiteList, ActiveSiteNames);
  static std::unique_ptr<TControlBox> controlbox;
  TTrackSession session{controlbox};
  CreateGuarded(controlbox, "controlbox in track");
  controlbox->Run();
}

bool RunGraphicTrack() {
  // Said in text mode, before the screen changes, so it can be read.
  if (const TSatellite* sat = MasterSatList ? MasterSatList->FindName(Params.PrimarySatName) : nullptr) {
    const double time = Params.TrackRealTime ? UtcNowDays() : Params.TrackStartTime;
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
  TGraphicsSession graphics;
  RunTrackScreen();
  return true;
}
