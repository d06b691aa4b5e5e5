#include "app/load_save.h"

#include "app/app_texts.h"
#include "app/element_age_status.h"
#include "app/map_files.h"
#include "app/own_files.h"
#include "common/statuswindow.h"
#include "common/text/doserror.h"
#include "print/printerdeffile.h"
#include "radio/radio_control.h"
#include "scan/pass.h"
#include "store/memory.h"
#include "store/paramfilecheck.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/settings.h"
#include "store/sitedb.h"

std::string SaveFailureText(const std::string& file, int result, int dosError) {
  // A stream failure that names no file error is a write that could not
  // finish: reported as the disk being full.
  std::string why = result == kOutOfMemory ? "NOT ENOUGH MEMORY" : DosErrorText(dosError != 0 ? dosError : 101);
  return file + ": " + why;
}

void LoadAll(const TLoadSaveUi& ui) {
  RegisterPrinterDef();
  LoadPrinterDef();

  ui.status(kReadingSystemInfo);
  ReadSystemSettings();
  ReadExtSettings();
  ApplyStoredOrbitModel();
  StartElementAgeStatus();
  StartRadioControl();
  RegisterPassType();

  ui.status(kReadingSatData);
  int r = LoadSatellites();
  if (r == kOutOfMemory) ui.inform(CenteredLines(kSatNoMemory));
  else if (r != 0) ui.inform(CenteredLines(kSatNoFile));
  if (const TPartialLoad& p = SatFilePartialLoad(); p.partial) {
    std::string text = PartialLoadText(kSatFileName, p.kept, "satellites", p.backup);
    if (!CompanionBackupName().empty())
      text += "\r" + FileLines({std::string(kCompanionFileName) + " is kept as " + CompanionBackupName() + "."});
    ui.inform(text);
  }
  // With the database read only in part its companion holds sets of the
  // satellites left behind: the box above says where it is kept.
  if (const TCompanionLoad& c = CompanionFileLoad(); c.damaged && !CompanionBackupName().empty())
    ui.inform(CompanionDamagedText(kCompanionFileName, c.kept, CompanionBackupName()));
  else if (c.unmatched > 0 && !SatFilePartialLoad().partial && !CompanionBackupName().empty())
    ui.inform(CompanionUnmatchedText(kCompanionFileName, c.unmatched, kSatFileName, CompanionBackupName()));

  ui.status(kReadingSiteData);
  r = LoadSites();
  if (r == kOutOfMemory) ui.inform(CenteredLines(kSiteNoMemory));
  else if (r != 0) ui.inform(CenteredLines(kSiteNoFile));
  if (const TPartialLoad& p = SiteFilePartialLoad(); p.partial)
    ui.inform(PartialLoadText(kSiteFileName, p.kept, "sites", p.backup));

  NewParams(Params);

  ui.status(kReadingParamData);
  CurrentParamFile = SystemSettings->ParamFile;
  // A PARAMFILE= naming a database or some other file is not taken: the
  // exit would write parameter lines over it.
  if (ParamFileKind(CurrentParamFile) == TParamFileKind::kOtherFile || IsProgramFile(CurrentParamFile)) {
    ui.inform(CenteredLines(kParamNoFile));
    CurrentParamFile = kDefaultParamFile;
    if (ParamFileKind(CurrentParamFile) == TParamFileKind::kParamFile) ReadParamFile(Params, CurrentParamFile);
  } else if (!ReadParamFile(Params, CurrentParamFile)) {
    ui.inform(CenteredLines(kParamNoFile));
  }

  if (RebuildMapFileList(Params.MapPath) == 0) ui.inform(CenteredLines(kNoGraphicsFiles));
  ResetStatusWindows();
  ui.clearStatus();
}

std::vector<std::string> SaveAll(const TLoadSaveUi& ui, bool holdsLock) {
  std::vector<std::string> failures;
  // Done before the lock is tested, so a copy that saves nothing lets its devices go as well.
  RadioControl.reset();  // the devices are let go before the program ends
  // The copy that holds the folder writes every file; this one would write
  // over its settings and parameters.
  if (!holdsLock) return failures;
  ui.status(kWritingSatData);
  {
    int dosError = 0;
    std::string failed;
    // The failure line uses the name that WriteSatFile hands back in failed, not kSatFileName.
    int r = WriteSatFile(kSatFileName, &dosError, &failed);
    if (r != 0) failures.push_back(SaveFailureText(failed, r, dosError));
  }
  ui.status(kWritingSiteData);
  {
    int dosError = 0;
    int r = WriteSiteFile(kSiteFileName, &dosError);
    if (r != 0) failures.push_back(SaveFailureText(kSiteFileName, r, dosError));
  }
  ui.status(kWritingParamData);
  int paramError = 0;
  // WriteParamFile returns only true or false, so -1 stands in as a result that is not
  // kOutOfMemory, and paramError decides the text.
  if (!WriteParamFile(Params, CurrentParamFile, &paramError))
    failures.push_back(SaveFailureText(CurrentParamFile, -1, paramError));
  // Must precede WriteSystemSettings, so that the next start opens the parameter file in use now.
  if (SystemSettings) SystemSettings->ParamFile = CurrentParamFile;
  ui.status(kWritingSystemData);
  if (int rc = WriteSystemSettings(); rc != 0)
    failures.push_back(std::string(kSystemSettingsFile) + ": " + DosErrorText(rc));
  if (int rc = WriteExtSettings(); rc != 0)
    failures.push_back(std::string(kExtSettingsFile) + ": " + DosErrorText(rc));
  ui.clearStatus();
  return failures;
}
