#include "cli/cli_data.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/output_text.h"
#include "orbit/orbitmodels.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/settings.h"
#include "store/sitedb.h"

namespace {

std::string Lower(std::string s) {
  // The characters pass through unsigned char because tolower is undefined for negative values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Names as FindName compares them: no blanks, one case.
std::string Key(std::string_view s) {
  std::string k;
  for (char c : s)
    if (c != ' ') k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}

// Edits (insert, delete, replace) from a to b.
size_t Distance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// " (did you mean "X"?)" for the records close to what was typed: those
// whose names begin with it or hold it, else those a typing slip away (an
// edit for four letters, at most two); "" when none is.
std::string Suggestion(const std::string& typed, const std::vector<std::string>& names) {
  constexpr size_t kMost = 3;
  const std::string key = Key(typed);
  if (key.empty()) return {};
  std::vector<std::string> close;
  for (const std::string& n : names)
    if (Key(n).find(key) != std::string::npos) close.push_back(n);
  if (close.empty()) {
    const size_t allowed = std::min<size_t>(2, (key.size() + 3) / 4);
    for (const std::string& n : names)
      if (Distance(key, Key(n)) <= allowed) close.push_back(n);
  }
  if (close.empty() || close.size() > kMost) return {};
  std::string text = " (did you mean ";
  for (size_t i = 0; i < close.size(); ++i) {
    if (i) text += i + 1 == close.size() ? " or " : ", ";
    text += "\"" + PcToUtf8(close[i]) + "\"";
  }
  return text + "?)";
}

}  // namespace

void LoadCliData() {
  ReadSystemSettings();
  ReadExtSettings();
  if (LoadSatellites() != 0) throw TDataError(std::string("cannot read the satellite database ") + kSatFileName);
  if (LoadSites() != 0) throw TDataError(std::string("cannot read the site database ") + kSiteFileName);
  // Defaults go in before the file is read, and the file's name comes from the system settings
  // loaded above.
  NewParams(Params);
  CurrentParamFile = SystemSettings->ParamFile;
  // Without its parameter file the program goes on with the defaults; so
  // does the command line.
  ReadParamFile(Params, CurrentParamFile);
}

TSatellite& SatelliteNamed(const std::string& name) {
  TSatellite* sat = MasterSatList ? MasterSatList->FindName(name) : nullptr;
  if (sat == nullptr) {
    std::vector<std::string> names;
    if (MasterSatList)
      for (int i = 0; i < MasterSatList->Count(); ++i) names.emplace_back(MasterSatList->NameAt(i));
    throw TUsageError("no satellite named \"" + name + "\"" + Suggestion(name, names));
  }
  return *sat;
}

const TSite& SiteNamed(const std::string& name) {
  const TSite* site = MasterSiteList ? MasterSiteList->FindName(name) : nullptr;
  if (site == nullptr) {
    std::vector<std::string> names;
    if (MasterSiteList)
      for (int i = 0; i < MasterSiteList->Count(); ++i) names.emplace_back(MasterSiteList->NameAt(i));
    throw TUsageError("no site named \"" + name + "\"" + Suggestion(name, names));
  }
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
