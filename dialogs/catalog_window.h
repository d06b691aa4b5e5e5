#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/tv/dialog.h"
#include "platform/tv/listviewer.h"
#include "store/catalog.h"
#include "store/catalogfilter.h"

class TDynamicText;
namespace tv {
class TInputLine;
class TRadioButtons;
}  // namespace tv

// View / Catalog: the catalog's objects in a list that reads the catalog
// itself (no framework collection, so any number of them), narrowed by a
// search and filters; Ins brings the focused object into the master list,
// Del drops it from the catalog.

// The list: one line per entry index of `rows`, read from the catalog as it
// is drawn.
class TCatalogListView : public tv::TListViewer {
public:
  TCatalogListView(const tv::TRect& bounds, tv::TScrollBar* bar, const TCatalog& catalog);

  std::string GetText(int item, int maxLen) override;
  // Shows these entries, focusing the first.
  void SetRows(std::vector<std::uint32_t> rows);
  const std::vector<std::uint32_t>& Rows() const { return rows_; }
  // The entry index of the focused line; -1 when the list is empty.
  int FocusedEntry() const;

  // The time element ages are told at, microseconds since 1970 UTC.
  std::int64_t now = 0;

private:
  const TCatalog& catalog_;
  std::vector<std::uint32_t> rows_;
};

// The column heading above the list's lines.
std::string CatalogHeading();
// One line of the list.
std::string CatalogLine(const TCatalogEntry& entry, std::int64_t now);

// Scans passes over entries of the catalog (the scan lives in a folder the
// window may not use; the application hands it in).
using TCatalogScanHook = std::function<void(const TCatalog& catalog, const std::vector<std::uint32_t>& entries)>;

class TCatalogWindow : public tv::TDialog {
public:
  TCatalogWindow(TCatalog& catalog, std::int64_t now, TCatalogScanHook scan = {});

  void HandleEvent(tv::TEvent& event) override;

  // The filter the controls say, and the list made again from it.
  TCatalogFilter Filter() const;
  void Apply();
  // Ins and Del on the focused object.
  void AddFocused();
  void DeleteFocused();

  tv::TInputLine* find;
  tv::TInputLine* group;
  tv::TInputLine* age;
  tv::TRadioButtons* kind;
  tv::TRadioButtons* decayed;
  TCatalogListView* list;
  TDynamicText* count;
  TDynamicText* status;

private:
  // What the controls said when the list was last made.
  std::string applied_;
  std::string ControlsKey() const;

  TCatalog& catalog_;
  std::int64_t now_;
  TCatalogScanHook scan_;
};

// The command: reads the catalog (a damaged file is refused with its
// message), runs the window, then writes what changed: the catalog, and
// msats.dat when satellites were brought in. With a scan, its Scan button
// scans the objects the list shows (decayed ones never).
void ViewCatalog(const TCatalogScanHook& scan = {});
