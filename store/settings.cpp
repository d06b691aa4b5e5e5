#include "store/settings.h"

#include "platform/dos/doserror.h"
#include "platform/dos/textfile.h"

std::unique_ptr<TSystemSettings> SystemSettings;

namespace {
constexpr std::size_t kMaxSetting = 255;
}

void ReadSystemSettings() {
  if (!SystemSettings) SystemSettings = std::make_unique<TSystemSettings>();
  dos::TTextReader in;
  if (in.Open(kSystemSettingsFile) != dos::kOk) return;
  std::string line;
  while (in.ReadLine(line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string key = line.substr(0, eq);
    std::string value = line.substr(eq + 1, kMaxSetting);
    if (key == "PARAMFILE") SystemSettings->ParamFile = value;
    else if (key == "PRINTER") SystemSettings->PrinterName = value;
  }
  in.Close();
}

int WriteSystemSettings() {
  if (!SystemSettings) return 0;
  dos::TTextWriter out;
  if (int rc = out.CreateReplacing(kSystemSettingsFile); rc != dos::kOk) return rc;
  out.WriteLine("PARAMFILE=" + SystemSettings->ParamFile);
  out.WriteLine("PRINTER=" + SystemSettings->PrinterName);
  return out.Close();
}
