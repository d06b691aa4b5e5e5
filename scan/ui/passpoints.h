#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/searchlistbox.h"
#include "platform/tv/dialog.h"
#include "scan/pass.h"
#include "scan/passline.h"

class TPassEntry;

// One line of the points list and the time it is for.
struct TPointEntry {
  std::string line;  // up to 80 characters
  double time = 0;
};

// The points of one pass, by time; a point at a time already listed is
// left out.
class TPointList {
public:
  bool Insert(TPointEntry entry);
  int Count() const { return static_cast<int>(entries_.size()); }
  const TPointEntry& At(int i) const { return entries_[static_cast<std::size_t>(i)]; }

private:
  std::vector<TPointEntry> entries_;
};

class TPointListBox : public TSearchListBox {
public:
  TPointListBox(const tv::TRect& bounds, tv::TScrollBar* sb, const TPointList& points);
  std::string GetText(int item, int maxLen) override;

private:
  const TPointList& points_;
};

// The points of one pass read back from orbits.tmp.
class TPassPointsDialog : public tv::TDialog {
public:
  TPassPointsDialog(std::unique_ptr<TPass> pass, const TScanSites& sites, const TTimeStyle& style, bool distKm);
  void HandleEvent(tv::TEvent& event) override;

  std::unique_ptr<TPass> pass;
  TPointList points;
  TPointListBox* list = nullptr;

private:
  TScanSites sites_;
  TTimeStyle style_;
  bool distKm_;
  int destination_;  // the output destination chosen last in this window
};

// Opens the points window for an entry of the pass list; offsets are the
// records' positions in the file.
void ExecPassPoints(const TPassEntry& entry, const TScanSites& sites, const TTimeStyle& style, bool distKm,
                    const std::vector<std::int64_t>* offsets);
