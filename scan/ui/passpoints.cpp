/*
 * Shows the points of one stored pass in a modal window and prints them on request. ExecPassPoints
 * checks memory, reads the pass from the orbits file and hands it to TPassPointsDialog, which
 * formats its points into a TPointList sorted by time. The list box reads that same list by
 * reference and sets its range once, so the lines must be in place before the box is built.
 */
#include "scan/ui/passpoints.h"

#include <algorithm>

#include "common/modal.h"
#include "platform/dos/system.h"
#include "platform/tv/button.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "scan/passfile.h"
#include "scan/passlist.h"
#include "scan/printouts.h"
#include "print/printjob.h"
#include "scan/ui/printrun.h"
#include "scan/ui/scanids.h"
#include "scan/ui/scanmessages.h"
#include "store/memory.h"

bool TPointList::Insert(TPointEntry entry) {
  // Finds the first entry not earlier than the new one, so inserting there keeps time order: with
  // 1.0 and 3.0 listed, 2.0 goes before 3.0 and a second 3.0 is refused.
  auto at = std::lower_bound(entries_.begin(), entries_.end(), entry.time,
                             [](const TPointEntry& e, double t) { return e.time < t; });
  if (at != entries_.end() && at->time == entry.time) return false;
  if (entry.line.size() > 80) entry.line.resize(80);
  entries_.insert(at, std::move(entry));
  return true;
}

TPointListBox::TPointListBox(const tv::TRect& bounds, tv::TScrollBar* sb, const TPointList& points)
    : TSearchListBox(bounds, 1, sb, tv::cmOK), points_(points) {
  SetRange(points.Count());
}

std::string TPointListBox::GetText(int item, int maxLen) {
  // A negative maxLen has to be caught before the cast, which would make it a huge length.
  if (item < 0 || item >= points_.Count() || maxLen <= 0) return {};
  return points_.At(item).line.substr(0, static_cast<std::size_t>(maxLen));
}

// The base class is initialised before the members, so the title can still read aPass before it is
// moved into pass; the body must use pass.
TPassPointsDialog::TPassPointsDialog(std::unique_ptr<TPass> aPass, const TScanSites& sites, const TTimeStyle& style,
                                     bool distKm)
    : tv::TDialog(tv::TRect(0, 0, 80, 23), PassPointsTitle(*aPass, style)), pass(std::move(aPass)), sites_(sites),
      style_(style), distKm_(distKm), destination_(DefaultDestination()) {
  helpCtx = hcPassPoints;
  for (const TSatState& p : pass->points) points.Insert({PointLine(p, sites, style, distKm, 74), p.Time});
  Insert(new tv::TButton(tv::TRect(44, 20, 54, 22), "~P~rint", cmPrintList, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(55, 20, 65, 22), "~D~one", tv::cmOK, tv::bfNormal));
  auto* sb = new tv::TScrollBar(tv::TRect(77, 3, 78, 18));
  Insert(sb);
  list = new TPointListBox(tv::TRect(2, 3, 77, 18), sb, points);
  Insert(list);
  Insert(new tv::TStaticText(tv::TRect(2, 2, 77, 3), kPointHeading));
  Insert(new tv::TStaticText(tv::TRect(2, 1, 77, 2), SiteNamesLine(sites)));
  list->Select();
}

void TPassPointsDialog::HandleEvent(tv::TEvent& event) {
  tv::TDialog::HandleEvent(event);
  if (event.what == tv::evCommand && event.message.command == cmPrintList) {
    // The destination goes by reference, so the choice is kept for the next print from this
    // window.
    RunScanPrintout(destination_, "orblist.txt", [this](TPrintJob& job) {
      PrintPassListing(job, *pass, sites_, style_, distKm_, [] { return tv::EscPressed(); });
    });
    ClearEvent(event);
  }
}

void ExecPassPoints(const TPassEntry& entry, const TScanSites& sites, const TTimeStyle& style, bool distKm,
                    const std::vector<std::int64_t>* offsets) {
  if (dos::MemAvail() <= kMemoryReserve) {
    ScanWarning({"Not enough memory to continue!"});
    return;
  }
  std::unique_ptr<TPass> pass = ReadPass(entry.sequence, kOrbitsFile, offsets);
  if (pass == nullptr) {
    ScanWarning({"Cannot read the orbit temporary file!"});
    return;
  }
  // Allows 200 bytes a point above the reserve: 1000 points need 200000 bytes free beyond
  // kMemoryReserve.
  if (static_cast<std::int64_t>(pass->points.size()) * 200 > dos::MemAvail() - kMemoryReserve) {
    ScanWarning({"Cannot display this orbit", "due to lack of memory.", "Delete some orbits first."});
    return;
  }
  auto* d = new TPassPointsDialog(std::move(pass), sites, style, distKm);
  RunModalDialog(d, {}, [] { ScanWarning({"Not enough memory to continue!"}); });
}
