#pragma once

#include "common/helpctx.h"
#include "orbit/propagator.h"
#include "platform/tv/dialog.h"

namespace tv {
class TRadioButtons;
}

// "Orbit Model": the classic model or SGP4/SDP4 for every view. The dialog
// and its menu item share help context hcOrbitModel.
class TOrbitModelDialog : public tv::TDialog {
public:
  explicit TOrbitModelDialog(TOrbitModel model);
  TOrbitModel Model() const;

  tv::TRadioButtons* models = nullptr;
};

// Shows the dialog; on Done the choice takes effect at once (every
// satellite's state is computed again) and orbwatch.ini keeps it.
bool ChooseOrbitModel();
