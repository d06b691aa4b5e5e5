#include "radio/ui/model_list_dialog.h"

#include <cstdio>

#include "common/modal.h"
#include "platform/tv/button.h"
#include "platform/tv/dialog.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "radio/ui/radio_dialog.h"

namespace {

// One line per model: number, maker, name.
class TModelList : public tv::TListViewer {
public:
  TModelList(const tv::TRect& r, tv::TScrollBar* bar, std::vector<std::string> lines)
      : TListViewer(r, 1, nullptr, bar), lines_(std::move(lines)) {
    SetRange(static_cast<int>(lines_.size()));
  }
  std::string GetText(int item, int maxLen) override {
    if (item < 0 || item >= static_cast<int>(lines_.size())) return "";
    return lines_[static_cast<size_t>(item)].substr(0, static_cast<size_t>(maxLen));
  }

private:
  std::vector<std::string> lines_;
};

class TModelDialog : public tv::TDialog {
public:
  TModelDialog(const char* aTitle, std::vector<std::string> lines) : TDialog(tv::TRect(8, 2, 72, 21), aTitle) {
    helpCtx = hcRadioAndRotator;
    auto* bar = new tv::TScrollBar(tv::TRect(60, 2, 61, 14));
    Insert(bar);
    Insert(list = new TModelList(tv::TRect(3, 2, 60, 14), bar, std::move(lines)));
    Insert(new tv::TButton(tv::TRect(18, 15, 28, 17), "~D~one", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(32, 15, 42, 17), "Cancel", tv::cmCancel, tv::bfNormal));
    list->Select();
  }
  void HandleEvent(tv::TEvent& event) override {
    TDialog::HandleEvent(event);
    if (event.what == tv::evBroadcast && event.message.command == tv::cmListItemSelected) {
      EndModal(tv::cmOK);
      ClearEvent(event);
    }
  }
  TModelList* list = nullptr;
};

}  // namespace

int PickHamlibModel(const std::vector<THamlibModel>& models, const char* title, int current) {
  std::vector<std::string> lines;
  int focus = 0;
  for (size_t i = 0; i < models.size(); ++i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%6d  %-22.22s %s", models[i].number, models[i].maker.c_str(),
                  models[i].name.c_str());
    lines.emplace_back(buf);
    if (models[i].number == current) focus = static_cast<int>(i);
  }
  if (!tv::TProgram::deskTop || lines.empty()) return current;
  auto* d = new TModelDialog(title, std::move(lines));
  d->list->FocusItemNum(focus);
  int picked = -1;
  RunModalDialog(d, [&](std::uint16_t r) {
    if (r == tv::cmOK) picked = d->list->focused;
  });
  return picked >= 0 ? models[static_cast<size_t>(picked)].number : current;
}
