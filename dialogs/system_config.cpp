/*
 * Lets the user edit a copy of the system settings and applies it only on Done.
 * SystemConfiguration gathers the settings from Params and the zone offset from dos::ZoneOffset,
 * and converts them to fields for the dialog. On the way back Fields reads the controls and
 * FieldsToSysConfig puts them into the same copy. Cancel leaves both sources as they were.
 */
#include "dialogs/system_config.h"

#include "common/browsebutton.h"
#include "common/modal.h"
#include "common/numberlines.h"
#include "common/pathline.h"
#include "dialogs/dialog_ids.h"
#include "orbit/timebase.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "store/paramchanges.h"
#include "store/params.h"
#include "platform/dos/clock.h"

TSystemConfigDialog::TSystemConfigDialog(const TSysConfigFields& f)
    : tv::TDialog(tv::TRect(10, 1, 55, 15), "System Configuration") {
  helpCtx = hcSysConfig;
  tv::TRect lineBounds(3, 2, 28, 3);
  path = new TPathInputLine(lineBounds, 255);
  Insert(path);
  Insert(new TBrowseButton(lineBounds, path));
  Insert(new tv::TLabel(tv::TRect(2, 1, 28, 2), "Image ~P~ath", path));
  distances = new tv::TRadioButtons(tv::TRect(3, 5, 21, 7), {"~E~nglish", "~M~etric"});
  Insert(distances);
  Insert(new tv::TLabel(tv::TRect(2, 4, 21, 5), "D~i~stances", distances));
  timeBase = new tv::TRadioButtons(tv::TRect(24, 5, 42, 7), {"~L~ocal", "~U~TC"});
  Insert(timeBase);
  Insert(new tv::TLabel(tv::TRect(23, 4, 42, 5), "~T~ime Base", timeBase));
  dateFormat = new tv::TRadioButtons(tv::TRect(3, 9, 21, 12), {"MM/DD/YY", "DD/MM/YY", "YY/MM/DD"});
  Insert(dateFormat);
  Insert(new tv::TLabel(tv::TRect(2, 8, 21, 9), "Date ~F~ormat", dateFormat));
  // Three characters are just enough for "-12", the longest value in range.
  timeZone = new TLongInputLine(tv::TRect(24, 9, 28, 10), 3, -12, 12);
  Insert(timeZone);
  Insert(new tv::TLabel(tv::TRect(23, 8, 34, 9), "Time ~Z~one", timeZone));
  Insert(new tv::TButton(tv::TRect(23, 11, 33, 13), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(33, 11, 43, 13), "Cancel", tv::cmCancel, tv::bfNormal));

  path->SetText(f.imagePath);
  // The controls copy through untyped addresses, so each field's width must match its control: 16
  // bits for the radio buttons, 32 for the time zone.
  distances->SetData(&f.distances);
  timeBase->SetData(&f.timeBase);
  dateFormat->SetData(&f.dateFormat);
  timeZone->SetData(&f.timeZone);
  path->Select();
}

// Reads the live controls, so it must be called before the dialog is destroyed, as the callback
// below does.
TSysConfigFields TSystemConfigDialog::Fields() const {
  TSysConfigFields f;
  f.imagePath = path->Text();
  distances->GetData(&f.distances);
  timeBase->GetData(&f.timeBase);
  dateFormat->GetData(&f.dateFormat);
  timeZone->GetData(&f.timeZone);
  return f;
}

bool SystemConfiguration() {
  TSysConfigSettings s;
  s.mapPath = Params.MapPath;
  s.distKm = Params.DistKm != 0;
  s.timeUtc = Params.TimeUtc != 0;
  s.dateFormat = Params.DateFormat;
  s.timeZoneHours = Params.TimeZoneHours;
  // The offset in force is kept outside Params and can differ from the stored hours, so both go
  // into the copy.
  s.zoneOffset = dos::ZoneOffset;
  auto* d = new TSystemConfigDialog(SysConfigToFields(s));
  bool done = false;
  // Only the local copy changes in here; the program's settings follow once the dialog has ended.
  RunModalDialog(d, [&](uint16_t result) {
    done = result == tv::cmOK;
    if (done) FieldsToSysConfig(d->Fields(), s);
  });
  if (done) {
    // SetSystemChoices is not given the offset, so it is set separately. It counts seconds west of
    // UTC: 18000 puts local time five hours behind.
    dos::ZoneOffset = s.zoneOffset;
    SetSystemChoices({s.mapPath, s.distKm, s.timeUtc, s.dateFormat, s.timeZoneHours});
  }
  return done;
}
