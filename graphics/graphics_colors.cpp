/*
 * Builds the colour dialog from two constant tables, each row pairing a label with a slot in the
 * colour record. The constructor lays the rows out as columns and keeps the input fields in one
 * array, in table order. Storing walks that array and finds each slot again from the field's
 * index, so the layout and the lookup must agree on the order.
 */
#include "graphics/graphics_colors.h"

#include <vector>

#include "common/colorfield.h"
#include "common/helpctx.h"
#include "common/modal.h"
#include "platform/tv/button.h"
#include "platform/tv/label.h"
#include "platform/tv/program.h"
#include "store/paramchanges.h"

namespace {

struct TRow {
  const char* label;
  int slot;
};

// Two columns: the general colours, then the track windows'.
constexpr TRow kGeneral[] = {
    {"Frame ", kFrameColor},
    {"Frame Title", kFrameTitleColor},
    {"Help Box ", kHelpBoxColor},
    {"Help Text ", kHelpTextColor},
    {"Help Hilight ", kHelpHighlightColor},
    {"Satellite Name (TRACK)", kTrackSatNameColor},
};
constexpr TRow kTrackWindows[] = {
    {"Time Box", kTrackTimeBoxColor},
    {"Time Box Label", kTrackTimeBoxLabelColor},
    {"Time Box Text", kTrackTimeBoxTextColor},
    {"Time Box Highlight", kTrackTimeBoxHiliteColor},
    {"Site Box", kTrackSiteBoxColor},
    {"Site Box Rings", kTrackSiteBoxRingColor},
    {"Site Box Lines", kTrackSiteBoxLineColor},
};

constexpr int kLabelWidth = 28;
constexpr int kFieldWidth = 4;

// Field indexes run through kGeneral first and then kTrackWindows: with six general rows, index 5
// is the last of them and index 6 is "Time Box".
int SlotOf(int index) {
  constexpr int general = static_cast<int>(std::size(kGeneral));
  return index < general ? kGeneral[index].slot : kTrackWindows[index - general].slot;
}

}  // namespace

TGraphicsColorsDialog::TGraphicsColorsDialog(const TParams& params)
    : tv::TDialog(tv::TRect(2, 5, 75, 17), "Edit General Graphics Colors"), Record(params) {
  helpCtx = hcGraphicsColorsDialog;
  // Shared by both column calls, so the second column goes on where the first stopped. The two
  // tables together must have kGraphicsColorRows rows, or fields is overrun or left with null
  // entries that Store would dereference.
  int index = 0;
  auto column = [&](int x, const char* heading, const auto& rows) {
    Insert(new tv::TLabel(tv::TRect(x, 1, x + kLabelWidth, 2), heading, nullptr));
    int y = 2;
    for (const TRow& row : rows) {
      auto* field = new TColorField(tv::TRect(x + kLabelWidth, y, x + kLabelWidth + kFieldWidth, y + 1));
      // Only the low four bits count, as the screen has 16 colours: 23 is shown as 7.
      auto color = static_cast<std::uint16_t>(Record.Colors[row.slot] & 15);
      field->SetData(&color);
      Insert(field);
      Insert(new tv::TLabel(tv::TRect(x, y, x + kLabelWidth, y + 1), row.label, field));
      fields[index++] = field;
      ++y;
    }
  };
  column(3, "General", kGeneral);
  column(37, "Track Windows", kTrackWindows);
  Insert(new tv::TButton(tv::TRect(2, 9, 12, 11), "~D~one", tv::cmOK, tv::bfDefault));
  Insert(new tv::TButton(tv::TRect(12, 9, 22, 11), "Cancel", tv::cmCancel, tv::bfNormal));
  fields[0]->Select();
}

void TGraphicsColorsDialog::Store() const {
  // All rows are gathered first and handed over in one SetColors call.
  std::vector<TColorSetting> colors;
  for (int i = 0; i < kGraphicsColorRows; ++i) {
    std::uint16_t color = 0;
    fields[i]->GetData(&color);
    colors.push_back({SlotOf(i), color});
  }
  SetColors(colors);
}

bool EditGraphicsColors() {
  if (!tv::TProgram::deskTop) return false;
  auto* dialog = new TGraphicsColorsDialog(Params);
  bool stored = false;
  RunModalDialog(dialog, [&](std::uint16_t result) {
    stored = result != tv::cmCancel;
    if (stored) dialog->Store();
  });
  return stored;
}
