/*
 * Offers the two orbit models in a modal dialog and puts the chosen one in force. The constructor
 * turns the current model into a radio button index and Model() turns the index back.
 * ChooseOrbitModel() reads it inside the modal callback, and a Cancel changes nothing.
 */
#include "dialogs/orbit_model.h"

#include "common/modal.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/statictext.h"
#include "store/orbitmodel.h"
#include "store/satdb.h"

TOrbitModelDialog::TOrbitModelDialog(TOrbitModel model) : tv::TDialog(tv::TRect(0, 0, 40, 10), "Orbit Model") {
  options |= tv::ofCentered;
  helpCtx = hcOrbitModel;
  models = new tv::TRadioButtons(tv::TRect(3, 3, 37, 5), {"~C~lassic", "~S~GP4/SDP4"});
  Insert(models);
  Insert(new tv::TLabel(tv::TRect(2, 2, 37, 3), "~M~odel", models));
  Insert(new tv::TButton(tv::TRect(8, 7, 18, 9), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(20, 7, 30, 9), "Cancel", tv::cmCancel, tv::bfNormal));
  // The index follows the order of the labels above, and Model() relies on the same order.
  const std::uint16_t value = model == TOrbitModel::Sgp4 ? 1 : 0;
  models->SetData(&value);
  models->Select();
}

TOrbitModel TOrbitModelDialog::Model() const {
  std::uint16_t value = 0;
  models->GetData(&value);
  return value == 1 ? TOrbitModel::Sgp4 : TOrbitModel::Classic;
}

bool ChooseOrbitModel() {
  auto* d = new TOrbitModelDialog(OrbitModels.Model());
  return RunModalDialog(d, [&](std::uint16_t result) {
           if (result != tv::cmOK) return;
           const TOrbitModel chosen = d->Model();
           // Compared before StoreOrbitModel(), while OrbitModels still has the old choice; an
           // unchanged model keeps the computed states.
           if (chosen != OrbitModels.Model() && MasterSatList) InvalidateStates(*MasterSatList);
           StoreOrbitModel(chosen);
         }) == tv::cmOK;
}
