/*
 * Shows the models as formatted lines in a modal pick dialog and turns the picked row back into a
 * model number. Lines are made in the order of the models, so one index serves both.
 */
#include "radio/ui/model_list_dialog.h"

#include <cstdio>

#include "platform/tv/button.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "radio/ui/pick_list.h"
#include "radio/ui/radio_dialog.h"

namespace {

// One line per model: number, maker, name.
class TModelDialog : public TPickDialog {
public:
  TModelDialog(const char* aTitle, std::vector<std::string> lines) : TPickDialog(tv::TRect(8, 2, 72, 21), aTitle) {
    helpCtx = hcRadioAndRotator;
    auto* bar = new tv::TScrollBar(tv::TRect(60, 2, 61, 14));
    Insert(bar);
    // RunPickDialog works through this pointer, so it has to be set before the dialog is run.
    Insert(list = new TPickList(tv::TRect(3, 2, 60, 14), bar, std::move(lines)));
    Insert(new tv::TButton(tv::TRect(18, 15, 28, 17), "~D~one", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(32, 15, 42, 17), "Cancel", tv::cmCancel, tv::bfNormal));
    list->Select();
  }
};

}  // namespace

int PickHamlibModel(const std::vector<THamlibModel>& models, const char* title, int current) {
  std::vector<std::string> lines;
  int focus = 0;
  for (size_t i = 0; i < models.size(); ++i) {
    char buf[96];
    // The maker is filled or cut to 22 characters so the names line up.
    std::snprintf(buf, sizeof buf, "%6d  %-22.22s %s", models[i].number, models[i].maker.c_str(),
                  models[i].name.c_str());
    lines.emplace_back(buf);
    // Without a match the focus stays on the first line.
    if (models[i].number == current) focus = static_cast<int>(i);
  }
  if (!tv::TProgram::deskTop || lines.empty()) return current;
  const int picked = RunPickDialog(new TModelDialog(title, std::move(lines)), focus);
  return picked >= 0 ? models[static_cast<size_t>(picked)].number : current;
}
