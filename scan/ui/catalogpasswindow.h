#pragma once

#include <cstdint>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/listviewer.h"
#include "scan/catalogpasses.h"
#include "scan/passline.h"
#include "store/catalog.h"

// The passes of a scan over catalog objects: the scan window's scan core
// from the primary and secondary sites, over a span asked for (the scan
// window's last one proposed), run over the objects a catalog filter shows,
// every pass found kept in a list of its own that reads its lines from the
// pass file as they are drawn.

class TCatalogPassView : public tv::TListViewer {
public:
  TCatalogPassView(const tv::TRect& bounds, tv::TScrollBar* bar, TCatalogPassList& passes);
  std::string GetText(int item, int maxLen) override;
  // Enter selects the pass, as Space and a double click do.
  void HandleEvent(tv::TEvent& event) override;

private:
  TCatalogPassList& passes_;
};

// What a pass's points are made again from: the objects, the sites, the
// scan's step and the time style.
struct TCatalogPassSource {
  const TCatalog* catalog = nullptr;
  TScanSites sites;
  double resolution = 0;
  TTimeStyle style;
};

// Runs the window over a finished pass list. With a source, Enter (or a
// double click) on a pass opens the scan window's points window for it.
void ShowCatalogPasses(TCatalogPassList& passes, const TCatalogPassSource* source = nullptr);

// Asks for the span, scans the entries under a status window (Esc stops
// it, the passes found so far kept), then shows the window.
void ScanCatalogPasses(const TCatalog& catalog, const std::vector<std::uint32_t>& entries);
