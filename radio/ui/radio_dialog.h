#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/helpctx.h"
#include "platform/tv/dialog.h"
#include "radio/radio_settings.h"

class TDynamicText;
namespace tv {
class TInputLine;
class TCheckBoxes;
class TRadioButtons;
}  // namespace tv

inline constexpr std::uint16_t cmRadioConnect = 3410;
inline constexpr std::uint16_t cmRadioDisconnect = 3411;
inline constexpr std::uint16_t cmRadioModels = 3412;
inline constexpr std::uint16_t cmRotatorModels = 3413;

inline constexpr const char* kRadioDialogTitle = "Radio and Rotator";

// Options / Radio and Rotator: how the radio and the rotator are reached and
// how tracking drives them. Done refuses settings that cannot work, with a
// message; Connect tries them at once and the two lines at the bottom tell
// what the devices answered.
class TRadioDialog : public tv::TDialog {
public:
  explicit TRadioDialog(const TRadioSettings& settings);

  // The settings as the fields hold them; numbers that do not read come
  // back as values the checks refuse.
  TRadioSettings Fields() const;
  void HandleEvent(tv::TEvent& event) override;
  bool Valid(std::uint16_t command) override;
  // True once Connect replaced the program's radio control.
  bool ConnectedHere() const { return connectedHere; }

private:
  struct TLinkFields {
    tv::TRadioButtons* kind = nullptr;
    tv::TInputLine* model = nullptr;
    tv::TInputLine* device = nullptr;
    tv::TInputLine* address = nullptr;
    TDynamicText* name = nullptr;
  };
  void BuildLink(int x, const char* title, const char* network, std::uint16_t listCommand, TLinkFields& f);
  void ShowLink(const TLinkSettings& l, TLinkFields& f);
  TLinkSettings ReadLink(const TLinkFields& f) const;
  void PickModel(bool radio);
  void Refresh();
  static void SetText(TDynamicText* field, const std::string& text);
  bool Refuse(const std::string& error);

  TLinkFields radio, rotator;
  tv::TInputLine* speed = nullptr;
  tv::TInputLine* parkAz = nullptr;
  tv::TInputLine* parkEl = nullptr;
  tv::TRadioButtons* downlink = nullptr;
  tv::TRadioButtons* uplink = nullptr;
  tv::TRadioButtons* unit = nullptr;
  tv::TInputLine* interval = nullptr;
  tv::TInputLine* freqStep = nullptr;
  tv::TInputLine* angleStep = nullptr;
  tv::TInputLine* lead = nullptr;
  tv::TRadioButtons* doppler = nullptr;
  tv::TInputLine* turnRate = nullptr;
  tv::TCheckBoxes* satMode = nullptr;
  // What the dialog opened with: the settings it has no field for (the
  // typed rotator limits) go back as they came.
  TRadioSettings initial_;
  TDynamicText* radioAnswer = nullptr;
  TDynamicText* rotatorAnswer = nullptr;
  bool connectedHere = false;
};

// Runs the dialog on the settings in orbwatch.ini; Done keeps them there and
// starts the radio control on them.
void RadioAndRotator();
