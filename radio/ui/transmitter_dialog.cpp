/*
 * Lets the user pick one of the transmitters known for a satellite and applies the pick. The
 * satellite's catalog number finds both the transmitters on offer and the one kept from before,
 * whose line gets the focus. Lines and transmitters run in the same order, so the index the dialog
 * returns leads straight back to the transmitter.
 */
#include "radio/ui/transmitter_dialog.h"

#include <string>
#include <vector>

#include "common/messagebox.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "radio/radio_settings.h"
#include "radio/transmitter_choice.h"
#include "radio/ui/pick_list.h"
#include "store/extsettings.h"
#include "store/satellite.h"
#include "store/satradio.h"
#include "store/transmitter.h"

namespace {

class TTransmitterDialog : public TPickDialog {
public:
  TTransmitterDialog(const std::string& name, std::vector<std::string> lines, std::uint16_t context)
      : TPickDialog(tv::TRect(1, 3, 79, 20), "Transmitters [" + name + "]") {
    helpCtx = context;
    auto* bar = new tv::TScrollBar(tv::TRect(75, 3, 76, 13));
    Insert(bar);
    // Made before the label, which needs its pointer, yet inserted after it.
    list = new TPickList(tv::TRect(2, 3, 75, 13), bar, std::move(lines));
    Insert(new tv::TLabel(tv::TRect(1, 1, 75, 2), "~D~escription             Mode   Down (MHz)      Up (MHz)", list));
    Insert(list);
    Insert(new tv::TButton(tv::TRect(25, 14, 37, 16), "~C~hoose", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(40, 14, 52, 16), "Cancel", tv::cmCancel, tv::bfNormal));
    // Selected once everything is inserted, so that the dialog opens with the focus on the list
    // and not on a button.
    list->Select();
  }
};

}  // namespace

bool ChooseTransmitterDialog(TSatellite& sat, std::uint16_t helpCtx) {
  if (!tv::TProgram::deskTop) return false;
  const long n = FullCatalogNumber(sat);
  const std::vector<const TTransmitter*> offered = Transmitters().Offered(n);
  if (offered.empty()) {
    MessageBox("\x03No transmitters are known\r\x03for this satellite.\r\x03Use File | Import | Satellites |\r"
               "\x03Transmitters to add them.",
               mfInformation | mfOKButton, helpCtx);
    return false;
  }
  // The settings are dereferenced from here on, so they are made now if nothing made them earlier.
  if (!ExtSettings) ExtSettings = std::make_unique<TExtSettings>();
  const std::string current = ReadSatRadio(*ExtSettings, n).transmitter;
  std::vector<std::string> lines;
  int focus = 0;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    // 73 is the width of the list, columns 2 to 75 of the dialog.
    lines.push_back(TransmitterLine(*offered[i], 73));
    // Without a match the focus stays at 0, the first line.
    if (offered[i]->uuid == current) focus = static_cast<int>(i);
  }
  const int picked = RunPickDialog(new TTransmitterDialog(sat.elements.Name.Str(), std::move(lines), helpCtx), focus);
  // A negative index or one past the last line leaves before anything is set, so the index below
  // is in range.
  if (picked < 0 || picked >= static_cast<int>(offered.size())) return false;
  ChooseTransmitter(sat, *offered[static_cast<std::size_t>(picked)], ReadRadioSettings(*ExtSettings).tuning,
                    *ExtSettings);
  return true;
}
