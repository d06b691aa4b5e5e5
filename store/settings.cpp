/*
 * Reads and writes the small start-up file of key and value lines, working on the one global
 * settings object. Reading creates that object when needed and overrides only the keys it finds.
 * Writing shortens the parameter file's path when it lies inside the working folder.
 */
#include "store/settings.h"

#include "platform/dos/doserror.h"
#include "platform/dos/path.h"
#include "platform/dos/textfile.h"

std::unique_ptr<TSystemSettings> SystemSettings;

namespace {
constexpr std::size_t kMaxSetting = 255;

// A parameter file inside the working folder is kept by its name relative
// to it, so the folder can be moved; any other stays as it is.
std::string StoredParamFile(const std::string& dosPath) {
  std::string cwd, host;
  // When either path cannot be resolved, the name is kept as given rather than failing the write.
  if (dos::GetDir(0, cwd) != dos::kOk || dos::ResolvePath(cwd, cwd) != dos::kOk) return dosPath;
  if (dos::ResolvePath(dosPath, host) != dos::kOk) return dosPath;
  while (cwd.size() > 1 && cwd.back() == '/') cwd.pop_back();
  // The closing slash keeps "/owt" from matching "/owt2/a.prm"; "/owt/prm/a.prm" is stored as
  // "prm\a.prm".
  const std::string prefix = cwd == "/" ? cwd : cwd + "/";
  if (host.size() <= prefix.size() || host.compare(0, prefix.size(), prefix) != 0) return dosPath;
  std::string relative = host.substr(prefix.size());
  for (char& c : relative)
    if (c == '/') c = '\\';
  return relative;
}
}  // namespace

void ReadSystemSettings() {
  if (!SystemSettings) SystemSettings = std::make_unique<TSystemSettings>();
  dos::TTextReader in;
  if (in.Open(kSystemSettingsFile) != dos::kOk) return;
  std::string line;
  while (in.ReadLine(line)) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string key = line.substr(0, eq);
    // The split is at the first "=", so the value may contain others; it is cut to 255 characters.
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
  out.WriteLine("PARAMFILE=" + StoredParamFile(SystemSettings->ParamFile));
  out.WriteLine("PRINTER=" + SystemSettings->PrinterName);
  // The result of Close is passed on, so a failure at that point also reaches the caller.
  return out.Close();
}
