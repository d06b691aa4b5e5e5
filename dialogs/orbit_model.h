#pragma once

#include "orbit/propagator.h"
#include "platform/tv/dialog.h"

namespace tv {
class TRadioButtons;
}

// Help context of the Orbit Model dialog and of its menu item.
inline constexpr std::uint16_t hcOrbitModel = 106;

// "Orbit Model": the classic model or SGP4/SDP4 for every view.
class TOrbitModelDialog : public tv::TDialog {
public:
  explicit TOrbitModelDialog(TOrbitModel model);
  TOrbitModel Model() const;

  tv::TRadioButtons* models = nullptr;
};

// Shows the dialog; on Done the choice takes effect at once (every
// satellite's state is computed again) and orbwatch.ini keeps it.
bool ChooseOrbitModel();
