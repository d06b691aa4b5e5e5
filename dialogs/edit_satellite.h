#pragma once

#include <string>

#include "common/numberlines.h"
#include "dialogs/sat_fields.h"
#include "platform/tv/dialog.h"

class TSatellite;

inline constexpr const char* kEpochYearMessage = kYearRangeMessage;

// One numeric field of the satellite editor: where its label stands, and
// the input line's length, decimals and range.
struct TSatFieldSpec {
  const char* label;
  int x, y;
  bool isLong;
  int length;
  int decimals;
  double min, max;
};
// The twelve numeric fields in control order (after the two text fields).
extern const TSatFieldSpec kSatNumericFields[12];

// "Edit Satellite": edits a satellite's data in place; true when ended
// with "~D~one".
class TEditSatDialog : public tv::TDialog {
public:
  explicit TEditSatDialog(const TSatFields& fields);
  // Transmitter: the satellite whose transmitters it lists; its choice
  // goes into the frequency fields.
  void HandleEvent(tv::TEvent& event) override;
  TSatellite* transmitterSat = nullptr;
  TSatFields Fields() const;
  // A line under the fields about the set as it was when the editor opened:
  // its age and, when known, the full catalog number.
  void ShowSetInfo(const std::string& text);

  tv::TInputLine* name;
  tv::TInputLine* catalog;
  TLongInputLine* year;
  TRealInputLine* reals[11];
};

// The info line of a satellite's set at day number now.
std::string SetInfoText(const TSatellite& sat, double now);

bool EditSatellite(TSatellite& buffer);
