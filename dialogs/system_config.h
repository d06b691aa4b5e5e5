#pragma once

#include "dialogs/sysconfig_fields.h"
#include "platform/tv/dialog.h"

class TPathInputLine;
class TLongInputLine;
namespace tv {
class TRadioButtons;
}

// "System Configuration": map path, units, time base, date format and time
// zone.
class TSystemConfigDialog : public tv::TDialog {
public:
  explicit TSystemConfigDialog(const TSysConfigFields& fields);
  TSysConfigFields Fields() const;

  TPathInputLine* path;
  tv::TRadioButtons* distances;
  tv::TRadioButtons* timeBase;
  tv::TRadioButtons* dateFormat;
  TLongInputLine* timeZone;
};

// Runs the dialog over the parameter record and the zone offset; true when
// ended with "~D~one". Finding the map files afterwards is the caller's.
bool SystemConfiguration();
