#include "cli/cli_data.h"

#include <algorithm>
#include <cctype>

#include "cli/arguments.h"
#include "orbit/orbitmodels.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/settings.h"
#include "store/sitedb.h"

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

void LoadCliData() {
  ReadSystemSettings();
  ReadExtSettings();
  if (LoadSatellites() != 0) throw TDataError(std::string("cannot read the satellite database ") + kSatFileName);
  if (LoadSites() != 0) throw TDataError(std::string("cannot read the site database ") + kSiteFileName);
  NewParams(Params);
  CurrentParamFile = SystemSettings->ParamFile;
  // Without its parameter file the program goes on with the defaults; so
  // does the command line.
  ReadParamFile(Params, CurrentParamFile);
}

TSatellite& SatelliteNamed(const std::string& name) {
  TSatellite* sat = MasterSatList ? MasterSatList->FindName(name) : nullptr;
  if (sat == nullptr) throw TUsageError("no satellite named \"" + name + "\"");
  return *sat;
}

const TSite& SiteNamed(const std::string& name) {
  const TSite* site = MasterSiteList ? MasterSiteList->FindName(name) : nullptr;
  if (site == nullptr) throw TUsageError("no site named \"" + name + "\"");
  return *site;
}

std::string ChosenModel(const std::optional<std::string>& option) {
  if (option) {
    const std::string model = Lower(*option);
    const auto rows = OrbitModelRows();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const TOrbitModelRow& r) { return model == r.cliName; });
    if (row == rows.end()) {
      // "(classic or sgp4)": every name, the last after "or".
      std::string names;
      for (std::size_t i = 0; i < rows.size(); ++i)
        names += (i == 0 ? "" : i + 1 == rows.size() ? " or " : ", ") + std::string(rows[i].cliName);
      throw TUsageError("bad model \"" + *option + "\" (" + names + ")");
    }
    OrbitModels.SetModel(row->id);
  } else {
    ApplyStoredOrbitModel();
  }
  return OrbitModelRowOf(OrbitModels.Model()).cliName;
}
