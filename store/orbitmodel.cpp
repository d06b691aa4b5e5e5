/*
 * Translates the orbit model between its id and its settings text through the OrbitModelRows
 * table, and keeps the shared OrbitModels factory in step.
 */
#include "store/orbitmodel.h"

#include <cctype>

#include "orbit/orbitmodels.h"
#include "store/extsettings.h"

TPropagatorFactory OrbitModels;

const char* OrbitModelValue(TOrbitModel model) { return OrbitModelRowOf(model).iniValue; }

TOrbitModel OrbitModelFromValue(const std::string& value) {
  std::string v;
  // Spaces and tabs go wherever they stand, so "sgp 4" is compared as "SGP4".
  for (char c : value)
    if (c != ' ' && c != '\t') v += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const TOrbitModelRow& row : OrbitModelRows())
    if (v == row.iniValue || (row.iniAlias != nullptr && v == row.iniAlias)) return row.id;
  return OrbitModelRows().front().id;
}

void ApplyStoredOrbitModel() {
  TOrbitModel model = OrbitModelRows().front().id;
  if (ExtSettings) {
    if (auto value = ExtSettings->Find(kOrbitModelKey)) model = OrbitModelFromValue(*value);
  }
  OrbitModels.SetModel(model);
}

void StoreOrbitModel(TOrbitModel model) {
  OrbitModels.SetModel(model);
  if (!ExtSettings) ExtSettings = std::make_unique<TExtSettings>();
  // Only a change is written: a start that never chose keeps the file as it was.
  auto stored = ExtSettings->Find(kOrbitModelKey);
  // Text that reads as the right model but is spelled differently is replaced too, as is unknown
  // text that only fell back to the first row.
  if (!stored || OrbitModelFromValue(*stored) != model || *stored != OrbitModelValue(model))
    ExtSettings->Set(kOrbitModelKey, OrbitModelValue(model));
}
