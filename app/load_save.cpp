#include "app/load_save.h"

#include "app/app_texts.h"
#include "app/map_files.h"
#include "common/statuswindow.h"
#include "common/text/doserror.h"
#include "platform/dos/file.h"
#include "print/printerdeffile.h"
#include "scan/pass.h"
#include "store/memory.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/settings.h"
#include "store/sitedb.h"

namespace {

// Why a file cannot be written: what creating it again reports, and when
// creating works the write itself failed (a full disk).
int WriteErrorCode(const std::string& file) {
  dos::TFile probe;
  int rc = probe.CreateReplacing(file);
  probe.Close();  // never committed: the file stays as it is
  return rc != 0 ? rc : 101;
}

}  // namespace

std::string SaveFailureText(const std::string& file, int result) {
  std::string why = result == kOutOfMemory ? "NOT ENOUGH MEMORY" : DosErrorText(WriteErrorCode(file));
  return file + ": " + why;
}

void LoadAll(const TLoadSaveUi& ui) {
  RegisterPrinterDef();
  LoadPrinterDef();

  ui.status(kReadingSystemInfo);
  ReadSystemSettings();
  RegisterPassType();

  ui.status(kReadingSatData);
  int r = LoadSatellites();
  if (r == kOutOfMemory) ui.inform(CenteredLines(kSatNoMemory));
  else if (r != 0) ui.inform(CenteredLines(kSatNoFile));

  ui.status(kReadingSiteData);
  r = LoadSites();
  if (r == kOutOfMemory) ui.inform(CenteredLines(kSiteNoMemory));
  else if (r != 0) ui.inform(CenteredLines(kSiteNoFile));

  NewParams(Params);

  ui.status(kReadingParamData);
  CurrentParamFile = SystemSettings->ParamFile;
  if (!ReadParamFile(Params, CurrentParamFile)) ui.inform(CenteredLines(kParamNoFile));

  if (RebuildMapFileList(Params.MapPath) == 0) ui.inform(CenteredLines(kNoGraphicsFiles));
  ResetStatusWindows();
  ui.clearStatus();
}

std::vector<std::string> SaveAll(const TLoadSaveUi& ui, bool writeDatabases) {
  std::vector<std::string> failures;
  ui.status(kWritingSatData);
  if (writeDatabases) {
    int r = WriteSatFile(kSatFileName);
    if (r != 0) failures.push_back(SaveFailureText(kSatFileName, r));
  }
  ui.status(kWritingSiteData);
  if (writeDatabases) {
    int r = WriteSiteFile(kSiteFileName);
    if (r != 0) failures.push_back(SaveFailureText(kSiteFileName, r));
  }
  ui.status(kWritingParamData);
  if (!WriteParamFile(Params, CurrentParamFile)) failures.push_back(SaveFailureText(CurrentParamFile, -1));
  if (SystemSettings) SystemSettings->ParamFile = CurrentParamFile;
  ui.status(kWritingSystemData);
  WriteSystemSettings();
  // owtsys.ini reports nothing itself; a file that cannot be made is found
  // the same way as for the others.
  if (SystemSettings) {
    dos::TFile probe;
    int rc = probe.CreateReplacing(kSystemSettingsFile);
    probe.Close();
    if (rc != 0) failures.push_back(std::string(kSystemSettingsFile) + ": " + DosErrorText(rc));
  }
  ui.clearStatus();
  return failures;
}
