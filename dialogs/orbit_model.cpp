/*
 * Offers the rows of OrbitModelRows as radio buttons and applies the chosen one. A button's
 * position is its row index, so the constructor turns a model into an index and Model turns the
 * index back; both depend on the same row order.
 */
#include "dialogs/orbit_model.h"

#include <string>
#include <vector>

#include "common/modal.h"
#include "orbit/orbitmodels.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "store/orbitmodel.h"
#include "store/satdb.h"

namespace {

// One radio button a model, in the rows' order; the dialog grows with them.
int ModelCount() { return static_cast<int>(OrbitModelRows().size()); }

std::vector<std::string> ModelLabels() {
  std::vector<std::string> labels;
  for (const TOrbitModelRow& row : OrbitModelRows()) labels.push_back(row.label);
  return labels;
}

}  // namespace

// Everything below the buttons shifts with the row count. With two models the dialog is 10 rows
// high, the radio buttons fill rows 3 and 4, and Done and Cancel start at row 7.
TOrbitModelDialog::TOrbitModelDialog(TOrbitModel model)
    : tv::TDialog(tv::TRect(0, 0, 40, 8 + ModelCount()), "Orbit Model") {
  options |= tv::ofCentered;
  helpCtx = hcOrbitModel;
  const int n = ModelCount();
  models = new tv::TRadioButtons(tv::TRect(3, 3, 37, 3 + n), ModelLabels());
  Insert(models);
  Insert(new tv::TLabel(tv::TRect(2, 2, 37, 3), "~M~odel", models));
  Insert(new tv::TButton(tv::TRect(8, 5 + n, 18, 7 + n), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(20, 5 + n, 30, 7 + n), "Cancel", tv::cmCancel, tv::bfNormal));
  // A model found in no row leaves 0, which selects the first button.
  std::uint16_t value = 0;
  for (int i = 0; i < n; ++i)
    if (OrbitModelRows()[static_cast<std::size_t>(i)].id == model) value = static_cast<std::uint16_t>(i);
  models->SetData(&value);
  models->Select();
}

// An index past the table falls back to the first row, so the table must not be empty.
TOrbitModel TOrbitModelDialog::Model() const {
  std::uint16_t value = 0;
  models->GetData(&value);
  const auto rows = OrbitModelRows();
  return value < rows.size() ? rows[value].id : rows.front().id;
}

bool ChooseOrbitModel() {
  auto* d = new TOrbitModelDialog(OrbitModels.Model());
  return RunModalDialog(d, [&](std::uint16_t result) {
           if (result != tv::cmOK) return;
           const TOrbitModel chosen = d->Model();
           // Compared before the store, while OrbitModels still gives the old model. Choosing the
           // same model again keeps the computed states.
           if (chosen != OrbitModels.Model() && MasterSatList) InvalidateStates(*MasterSatList);
           StoreOrbitModel(chosen);
         }) == tv::cmOK;
}
