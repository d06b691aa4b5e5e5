/*
 * Lets the user keep a list of element sources and update from one or all of them. The dialog
 * works on its own copy of the list, which it reads from the settings when it opens; the list view
 * refers to that same vector. Each accepted change goes through Save, which writes the whole
 * vector back and then refreshes the view. Buttons and keys both end in Do, which starts an update
 * or opens the source editor. An update runs its sources in order under one status window and
 * reports at the end of each, or once for several.
 */
#include "import/internetimport.h"

#include <algorithm>

#include "common/modal.h"
#include "common/statuswindow.h"
#include "import/catalogcommands.h"
#include "import/importcommands.h"
#include "import/elementupdate.h"
#include "import/transmitterimport.h"
#include "import/updatesummary.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/dialog.h"
#include "platform/tv/inputline.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/viewflags.h"
#include "store/catalogdb.h"
#include "store/extsettings.h"
#include "store/satdb.h"

namespace {

enum : std::uint16_t {
  cmUpdateAll = 1571,
  cmUpdateSelected = 1572,
  cmAddSource = 1573,
  cmEditSource = 1574,
  cmDeleteSource = 1575,
};

// Makes the settings object on first use, so callers can take the reference without a null test.
TExtSettings& Settings() {
  if (!ExtSettings) ExtSettings = std::make_unique<TExtSettings>();
  return *ExtSettings;
}

// The result is exactly width characters long, which keeps the columns after it aligned: a name of
// 10 characters at width 24 gets 14 spaces, one of 30 loses its last 6.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  text.append(width - text.size(), ' ');
  return text;
}

// The sources as a list: the dialog owns the vector, the list shows it,
// whole addresses within reach of the horizontal bar (Left and Right).
class TSourceList : public tv::TListViewer {
public:
  TSourceList(const tv::TRect& bounds, tv::TScrollBar* hBar, tv::TScrollBar* bar,
              std::vector<TElementSource>& sources)
      : TListViewer(bounds, 1, hBar, bar), sources_(sources) {
    Changed(0);
  }
  // An item outside the vector gives an empty text instead of reading past its end.
  std::string GetText(int item, int maxLen) override {
    if (item < 0 || item >= static_cast<int>(sources_.size())) return {};
    return SourceListText(sources_[static_cast<std::size_t>(item)], maxLen);
  }
  // Must follow each change to the vector. The range is set before the focus, so the focused item
  // is judged against the new count, and an empty list gets no focus call. The bar is fitted to
  // the longest uncut line, which is why the texts are asked for with width -1.
  void Changed(int focus) {
    SetRange(static_cast<int>(sources_.size()));
    if (!sources_.empty()) FocusItemNum(focus);
    std::size_t longest = 0;
    for (const TElementSource& s : sources_) longest = std::max(longest, SourceListText(s, -1).size());
    if (hScrollBar != nullptr) FitHorizontalBar(hScrollBar, longest, size.x);
    DrawView();
  }

private:
  // Refers to the vector itself and not to its elements, so adding and erasing sources is fine,
  // but the vector must outlive the view.
  std::vector<TElementSource>& sources_;
};

class TSourcesDialog : public tv::TDialog {
public:
  TSourcesDialog(std::uint16_t context, std::uint16_t listContext)
      : TDialog(tv::TRect(3, 2, 77, 19), "Internet Update"), sources_(ElementSources(Settings())) {
    helpCtx = context;
    auto* bar = new tv::TScrollBar(tv::TRect(52, 2, 53, 15));
    auto* hBar = new tv::TScrollBar(tv::TRect(2, 15, 52, 16));
    Insert(hBar);
    list_ = new TSourceList(tv::TRect(2, 2, 52, 15), hBar, bar, sources_);
    list_->helpCtx = listContext;
    listContext_ = listContext;
    Insert(new tv::TLabel(tv::TRect(2, 1, 12, 2), "Sou~r~ces:", list_));
    Insert(bar);
    Insert(list_);
    struct TSpec {
      const char* text;
      std::uint16_t command;
    };
    // The table's order is the order on screen. Each button is two rows high, so the six start at
    // rows 2, 4, 6, 8, 10 and 12. Update Selected is the default one, which Enter presses.
    const TSpec buttons[] = {{"~U~pdate All", cmUpdateAll},  {"Update ~S~elected", cmUpdateSelected},
                             {"~A~dd", cmAddSource},          {"~E~dit", cmEditSource},
                             {"Dele~t~e", cmDeleteSource},    {"~D~one", tv::cmOK}};
    int y = 2;
    for (const TSpec& b : buttons) {
      auto* button = new tv::TButton(tv::TRect(55, y, 72, y + 2), b.text, b.command,
                                     b.command == cmUpdateSelected ? tv::bfDefault : tv::bfNormal);
      button->helpCtx = context;
      Insert(button);
      y += 2;
    }
    list_->Select();
  }

  // The base class goes first and clears what it handles, so event.what is tested only afterwards.
  // Ins and Del count only while the list has the focus.
  void HandleEvent(tv::TEvent& event) override {
    tv::TDialog::HandleEvent(event);
    if (event.what == tv::evKeyDown && list_->GetState(tv::sfFocused)) {
      if (event.keyDown.keyCode == tv::kbIns) Do(cmAddSource, event);
      else if (event.keyDown.keyCode == tv::kbDel) Do(cmDeleteSource, event);
      return;
    }
    if (event.what == tv::evCommand) Do(event.message.command, event);
  }

private:
  // The focused index is checked against the vector because an empty list has no valid item; the
  // commands that need a source then do nothing. An unknown command returns with the event
  // uncleared, while the dialog's own are cleared even if the user backed out.
  void Do(std::uint16_t command, tv::TEvent& event) {
    int at = list_->focused;
    bool have = at >= 0 && at < static_cast<int>(sources_.size());
    switch (command) {
      case cmUpdateAll: Update(sources_); break;
      case cmUpdateSelected:
        // Passes a list of one, which makes the update close with that source's own messages
        // instead of the summary.
        if (have) Update({sources_[static_cast<std::size_t>(at)]});
        break;
      case cmAddSource: {
        TElementSource s;
        s.url = "https://";
        if (!EditSourceDialog(s, "Add Source", listContext_)) break;
        sources_.push_back(s);
        // The new source is the last one, so the focus goes there.
        Save(static_cast<int>(sources_.size()) - 1);
        break;
      }
      case cmEditSource:
        // The editor writes to the element only when it returns true, so a cancelled edit needs no
        // undoing and no save.
        if (have && EditSourceDialog(sources_[static_cast<std::size_t>(at)], "Edit Source", listContext_)) Save(at);
        break;
      case cmDeleteSource:
        if (have && ConfirmDelete() == tv::cmYes) {
          sources_.erase(sources_.begin() + at);
          // The focus stays on the same row, now the next source, unless the last row went:
          // deleting row 2 of 0..2 leaves two sources and focuses row 1. Deleting the sole source
          // gives -1, which Save turns into 0.
          Save(at >= static_cast<int>(sources_.size()) ? at - 1 : at);
        }
        break;
      default: return;
    }
    ClearEvent(event);
    DrawView();
  }

  // Into the master list, or the catalog once there is one and the user
  // says so.
  static void Update(const std::vector<TElementSource>& sources) {
    TImportTarget target = TImportTarget::MasterList;
    // The question is put only when a catalog is in use, and cancelling it updates nothing.
    if (CatalogInUse() && !AskImportTarget(target)) return;
    if (target == TImportTarget::Catalog) UpdateCatalogWithStatus(sources);
    else UpdateSourcesWithStatus(sources);
  }

  void Save(int focus) {
    SetElementSources(Settings(), sources_);
    list_->Changed(focus < 0 ? 0 : focus);
  }

  std::vector<TElementSource> sources_;
  TSourceList* list_ = nullptr;
  std::uint16_t listContext_ = 0;
};

// The entry form for one source. Its three controls are public because EditSourceDialog reads them
// when the dialog ends.
class TSourceDialog : public tv::TDialog {
public:
  TSourceDialog(const TElementSource& source, const char* aTitle, std::uint16_t context)
      : TDialog(tv::TRect(0, 0, 64, 13), aTitle) {
    options |= tv::ofCentered;
    helpCtx = context;
    name = new tv::TInputLine(tv::TRect(3, 2, 36, 3), static_cast<int>(kMaxSourceName));
    Insert(new tv::TLabel(tv::TRect(2, 1, 10, 2), "~N~ame:", name));
    Insert(name);
    url = new tv::TInputLine(tv::TRect(3, 5, 61, 6), static_cast<int>(kMaxSourceUrl));
    Insert(new tv::TLabel(tv::TRect(2, 4, 13, 5), "~A~ddress:", url));
    Insert(url);
    // The chosen button's position is cast to TSourceFormat and back, so the order of these texts
    // must follow that enum.
    form = new tv::TRadioButtons(tv::TRect(3, 8, 30, 11),
                                 {"~O~MM (XML, JSON, CSV)", "~T~wo-line sets", "T~r~ansmitters (JSON)"});
    Insert(new tv::TLabel(tv::TRect(2, 7, 10, 8), "~F~orm:", form));
    Insert(form);
    Insert(new tv::TButton(tv::TRect(36, 9, 46, 11), "O~K~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(48, 9, 60, 11), "Cancel", tv::cmCancel, tv::bfNormal));
    name->SetText(source.name);
    url->SetText(source.url);
    form->value = static_cast<int>(source.format);
    name->Select();
  }

  tv::TInputLine* name = nullptr;
  tv::TInputLine* url = nullptr;
  tv::TRadioButtons* form = nullptr;
};

// Why the entered source cannot be kept, or empty when it can.
std::string SourceProblem(const TElementSource& s) {
  // A name made up of spaces counts as no name.
  if (s.name.find_first_not_of(' ') == std::string::npos) return "Give the source a name.";
  if (s.name.find('|') != std::string::npos || s.url.find('|') != std::string::npos)
    return "Names and addresses cannot hold |.";
  if (!net::IsWebAddress(s.url)) return "An address must use http or https.";
  return {};
}

}  // namespace

std::string SourceListText(const TElementSource& source, int width) {
  std::string text = Padded(source.name, 24) + " " + SourceFormatText(source.format) + " " + source.url;
  // The sign is tested before the cast, since a negative width would become a huge size; negative
  // means the whole line.
  if (width >= 0 && text.size() > static_cast<std::size_t>(width)) text.resize(static_cast<std::size_t>(width));
  return text;
}

bool EditSourceDialog(TElementSource& source, const char* title, std::uint16_t helpCtx) {
  // Editing goes on in a copy, so Cancel leaves the caller's source as it was. After a refused
  // entry the next round fills a new dialog from this copy, and the user corrects what was typed
  // instead of starting over.
  TElementSource edited = source;
  for (;;) {
    auto* dialog = new TSourceDialog(edited, title, helpCtx);
    // The controls are copied inside the callback, and the code after it uses only the copy, not
    // the dialog.
    std::uint16_t result = RunModalDialog(dialog, [&](std::uint16_t) {
      edited.name = dialog->name->Text();
      while (!edited.name.empty() && edited.name.back() == ' ') edited.name.pop_back();
      edited.url = dialog->url->Text();
      edited.format = static_cast<TSourceFormat>(dialog->form->value);
    });
    if (result != tv::cmOK) return false;
    std::string problem = SourceProblem(edited);
    if (problem.empty()) break;
    ShowInformation({problem}, mfError | mfOKButton);
  }
  source = edited;
  return true;
}

std::vector<TUpdateOutcome> UpdateSourcesWithStatus(const std::vector<TElementSource>& sources) {
  std::vector<TUpdateOutcome> outcomes;
  // This return also protects the front() call below, which needs at least one source.
  if (sources.empty()) return outcomes;
  OpenStatusWindow(Centred(UpdatingLine(sources.front().name)), "", "", "", Centred(kPleaseWait));
  TScreenProgress progress;
  net::TDownloadOptions options = DownloadOptions(Settings());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const TElementSource& source = sources[i];
    progress.ShowSource(source.name, i, sources.size());
    TUpdateOutcome outcome = UpdateFromSource(source, MasterSats(), progress, options);
    // Stored before any test for cancelling, so the interrupted source has its outcome too. After
    // Esc the vector is shorter than sources, and outcome i still belongs to source i.
    outcomes.push_back(outcome);
    // Several sources close with one box for all (six sources without a
    // network are six boxes to click otherwise).
    if (sources.size() > 1) {
      if (outcome.Cancelled()) break;
      continue;
    }
    // Transmitter files are counted in a result of their own, so they do not go through
    // ClosingMessages.
    if (outcome.Imported() && source.format == TSourceFormat::Transmitters) {
      ShowInformation(TransmitterImportLines(outcome.transmitters, outcome.savedFile));
    } else if (outcome.Imported()) {
      for (const auto& lines : ClosingMessages(outcome.result, outcome.savedFile, TImportList::Satellites))
        ShowInformation(lines);
    } else if (outcome.Cancelled()) {
      ShowInformation({"Import cancelled."});
    } else {
      ShowInformation(UpdateFailureLines(source, outcome), mfError | mfOKButton);
    }
    if (outcome.Cancelled()) break;
  }
  CloseStatusWindow();
  if (sources.size() > 1) ShowUpdateSummary(UpdateSummaryLines(sources, outcomes));
  return outcomes;
}

// The dialog's result is not needed: changes were saved as they were made, so it does not matter
// how the dialog was left.
void RunInternetImport(std::uint16_t helpCtx, std::uint16_t listHelpCtx) {
  RunModalDialog(new TSourcesDialog(helpCtx, listHelpCtx));
}
