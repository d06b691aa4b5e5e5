/*
 * Runs text tracking as a modal dialog. ExecTextTrack looks up the sites and satellite named in
 * Params and turns back with a warning when there is no satellite or neither site; one site is
 * enough. It has the age of the elements checked for the starting time, then opens the dialog,
 * whose callback stores the time reached and the real-time choice. A guard object closes any
 * listing still open in PrintJob() afterwards.
 */
#include <memory>

#include "common/elementage.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "platform/tv/program.h"
#include "print/printjob.h"
#include "store/elementsources.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "texttrack/texttrack.h"
#include "texttrack/track_entry.h"

namespace {

// Ends an open listing however the run ends. A listing on paper is
// finished (last page out, printer reset) before the job closes, as
// Printer Off does.
struct TTrackRunGuard {
  ~TTrackRunGuard() {
    std::unique_ptr<TPrintJob>& job = PrintJob();
    if (job) {
      if (job->paging) FinishPrintJob(*job);
      ClosePrintJob(job);
    }
  }
};

}  // namespace

void ExecTextTrack() {
  TSite* primary = MasterSiteList ? MasterSiteList->FindName(Params.PrimarySiteName) : nullptr;
  TSite* secondary = MasterSiteList ? MasterSiteList->FindName(Params.SecondarySiteName) : nullptr;
  if (!primary && !secondary) {
    MessageBox("\x03No primary or secondary\r\x03site has been selected!\r\x03Use Edit | Sites to do so.",
               mfWarning | mfOKButton, hcTextTrack);
    return;
  }
  TSatellite* satellite = MasterSatList ? MasterSatList->FindName(Params.PrimarySatName) : nullptr;
  if (!satellite) {
    MessageBox("\x03Primary satellite\r\x03has not been selected!\r\x03Use Edit | Satellites to do so.",
               mfWarning | mfOKButton, hcTextTrack);
    return;
  }
  tv::TDeskTop* desk = tv::TProgram::deskTop;
  if (!desk) return;
  // The age check and the tracker share this one starting time: the PC clock in real time, else
  // the stored start.
  const double time = Params.TrackRealTime ? TTextTracker::ClockNow() : Params.TrackStartTime;
  WarnOldElements(satellite->elements, time, ElementAgeLimit(), hcTextTrack);
  auto* dialog = new TTextTrackDialog(Params, *satellite, primary, secondary, time);
  // Declared before the modal run, so its destructor acts only once that run is over.
  TTrackRunGuard guard;
  RunModalDialog(dialog, [&](std::uint16_t) {
    SetTrackStart(dialog->tracker.time, dialog->RealTimeChecked());
  });
}
