#pragma once

#include "common/numberlines.h"
#include "dialogs/site_fields.h"
#include "platform/tv/dialog.h"

class TSite;

// One numeric field of the site editor.
struct TSiteFieldSpec {
  const char* label;  // the height label depends on the unit
  int labelX, labelY;
  int x1, y1, x2, y2;  // the input line
  double min, max;
};
// Latitude, longitude, height, minimum elevation, in control order.
extern const TSiteFieldSpec kSiteNumericFields[4];

class TEditSiteDialog : public tv::TDialog {
public:
  TEditSiteDialog(const TSiteFields& fields, bool distKm);
  TSiteFields Fields() const;

  tv::TInputLine* name;
  TRealInputLine* reals[4];
};

// "Edit Site" over a site record: true when ended with "~D~one". The height
// is shown in metres when distKm, else in feet.
bool EditSite(TSiteEditData& site, bool distKm);
