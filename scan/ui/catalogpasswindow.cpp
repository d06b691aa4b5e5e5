#include "scan/ui/catalogpasswindow.h"

#include "common/dynamictext.h"
#include "common/helpctx.h"
#include "common/modal.h"
#include "common/statuswindow.h"
#include "platform/tv/button.h"
#include "platform/tv/keyboard.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "scan/catalogscan.h"
#include "scan/passline.h"
#include "scan/ui/scanmessages.h"
#include "store/params.h"
#include "store/sitedb.h"

namespace {

class TCatalogPassDialog : public tv::TDialog {
public:
  explicit TCatalogPassDialog(TCatalogPassList& passes) : TDialog(tv::TRect(0, 0, 80, 23), "Catalog Passes") {
    helpCtx = hcCatalog;
    Insert(new tv::TStaticText(tv::TRect(3, 1, 78, 2), kPassHeading));
    auto* sb = new tv::TScrollBar(tv::TRect(77, 2, 78, 19));
    Insert(sb);
    list = new TCatalogPassView(tv::TRect(2, 2, 77, 19), sb, passes);
    Insert(list);
    Insert(new TDynamicText(tv::TRect(2, 19, 40, 20), std::to_string(passes.Count()) + " passes"));
    Insert(new tv::TButton(tv::TRect(34, 20, 46, 22), "~D~one", tv::cmOK, tv::bfDefault));
    list->Select();
  }
  TCatalogPassView* list = nullptr;
};

// Each pass into the list as it comes; the status window tells how far
// the scan is.
class TListSink : public TCatalogPassSink {
public:
  explicit TListSink(TCatalogPassList& passes) : passes_(passes) {}
  bool Pass(std::uint32_t, const TPass& pass, const std::string& line) override {
    return passes_.Add(pass.points.empty() ? 0 : pass.points.front().Time, line);
  }
  bool StopRequested() override {
    SetStatusLine("\x03" + std::to_string(passes_.Count()) + " passes found", 3);
    return tv::EscPressed();
  }
  void Skipped(std::uint32_t) override { ++skipped; }
  std::size_t skipped = 0;

private:
  TCatalogPassList& passes_;
};

}  // namespace

TCatalogPassView::TCatalogPassView(const tv::TRect& bounds, tv::TScrollBar* bar, TCatalogPassList& passes)
    : TListViewer(bounds, 1, nullptr, bar), passes_(passes) {
  SetRange(static_cast<int>(std::min<std::size_t>(passes_.Count(), 0x7FFFFFFF)));
}

std::string TCatalogPassView::GetText(int item, int maxLen) {
  if (item < 0 || maxLen <= 0) return {};
  return passes_.Line(static_cast<std::size_t>(item)).substr(0, static_cast<std::size_t>(maxLen));
}

void ShowCatalogPasses(TCatalogPassList& passes) { RunModalDialog(new TCatalogPassDialog(passes)); }

void ScanCatalogPasses(const TCatalog& catalog, const std::vector<std::uint32_t>& entries) {
  TScanSites sites;
  if (MasterSiteList) {
    sites.primary = MasterSiteList->FindName(Params.PrimarySiteName);
    sites.secondary = MasterSiteList->FindName(Params.SecondarySiteName);
  }
  if (sites.primary == nullptr && sites.secondary == nullptr) {
    ScanWarning({"No primary or secondary", "site has been selected!", "Use Edit | Sites to do so."});
    return;
  }
  TScanSpan span{Params.PredictStart, Params.PredictStop, Params.PredictResolution};
  if (CheckScanSpan(span) != TSpanProblem::None || span.stop <= span.start) {
    ScanWarning({"The scan window's span cannot be scanned:", "set its start, stop and step with F4."});
    return;
  }
  TCatalogPassList passes;
  if (int rc = passes.Create(); rc != 0) {
    ScanWarning({"The pass file cannot be made.", "DOS error " + std::to_string(rc)});
    return;
  }
  OpenStatusWindow("\x03" "Scanning " + std::to_string(entries.size()) + " catalog objects", "", "", "",
                   "\x03" "Esc stops the scan");
  TListSink sink(passes);
  const TTimeStyle style{Params.TimeUtc != 0, Params.DateFormat};
  TCatalogScanResult r = RunCatalogScan(catalog, entries, sites, span, style, 0, sink);
  CloseStatusWindow();
  const int rc = passes.Finish();
  if (rc != 0) ScanWarning({"The pass file could not take every pass:", "disk full, DOS error " + std::to_string(rc)});
  else if (r.end == TScanEnd::Stopped) ScanInformation({"Scan stopped.", std::to_string(passes.Count()) + " passes found."});
  ShowCatalogPasses(passes);
}
