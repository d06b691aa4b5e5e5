#pragma once

#include <string>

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
  // maskText: the site's horizon mask as orbwatch.ini holds it.
  TEditSiteDialog(const TSiteFields& fields, bool distKm, std::string maskText = "");
  TSiteFields Fields() const;
  void HandleEvent(tv::TEvent& event) override;
  const std::string& MaskText() const { return maskText_; }

  tv::TInputLine* name;
  TRealInputLine* reals[4];

private:
  std::string maskText_;
};

// "Horizon Mask": the azimuth:elevation pairs of a site's mask, as
// "0:5 90:12 180:3 270:8". True with a readable text in text when ended
// with Done; a text that is no mask is refused with a message.
bool EditHorizonMask(std::string& text);

// "Edit Site" over a site record: true when ended with "~D~one". The height
// is shown in metres when distKm, else in feet. Beside the record's fields,
// "Mas~k~" sets the site's horizon mask, kept in orbwatch.ini under the
// name the site has when the editor ends with Done.
bool EditSite(TSiteEditData& site, bool distKm);
