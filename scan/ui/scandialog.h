#pragma once

#include <cstdint>
#include <vector>

#include "common/searchlistbox.h"
#include "platform/tv/dialog.h"
#include "scan/passlist.h"
#include "scan/scancore.h"
#include "scan/scantimes.h"

struct TPrintJob;

class TDynamicText;
class TLongInputLine;

// The pass list box: each entry's summary line.
class TPassListBox : public TSearchListBox {
public:
  using TSearchListBox::TSearchListBox;
  std::string GetText(int item, int maxLen) override;
};

// The input lines of one date and time.
struct TTimeLines {
  TLongInputLine* year = nullptr;
  TLongInputLine* month = nullptr;
  TLongInputLine* day = nullptr;
  TLongInputLine* hour = nullptr;
  TLongInputLine* minute = nullptr;
  TLongInputLine* second = nullptr;
  TLongInputLine* first = nullptr;  // the leftmost date line
};

// "Mutual Visibility Pass Scan": the span and resolution, the Scan command
// and the pass list with its Display, Delete and Print commands.
class TScanDialog : public tv::TDialog {
public:
  TScanDialog(const TScanSites& sites, const TTimeStyle& style, bool distKm);
  ~TScanDialog() override;

  void HandleEvent(tv::TEvent& event) override;

  // The input lines from start, stop and resolution, and back.
  void FillFields();
  void ReadFields();

  double start = 0, stop = 0, resolution = 0;
  TPassList passes;
  std::vector<std::int64_t> offsets;
  TPassListBox* list = nullptr;
  TDynamicText* status = nullptr;

  // How many threads the scan uses (0: one per core).
  int threads = 0;

private:
  void Scan();
  void Delete();
  void Display();
  void Print();
  void ResetTimes();
  void Refresh(int focus);

  TScanSites sites_;
  TTimeStyle style_;
  bool distKm_;
  TTimeLines startLines_, stopLines_;
  TLongInputLine* resMinutes_ = nullptr;
  TLongInputLine* resSeconds_ = nullptr;
  int destination_;  // the output destination chosen last in this window
};
