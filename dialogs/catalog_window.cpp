/*
 * Shows the object catalog in a modal window where it can be searched, filtered, pruned, updated,
 * imported into and scanned. ViewCatalog loads the catalog, runs the window and saves the catalog
 * afterwards if it was modified. Inside, Apply turns the controls into a vector of entry indexes
 * and hands it to the list, which formats a line from the catalog when one is drawn. Such indexes
 * can go stale when the catalog changes, so a deletion, update or import is followed by Apply.
 * Satellites brought into the master list are written at once, not at closing.
 */
#include "dialogs/catalog_window.h"

#include <cmath>
#include <cstdio>

#include "common/commands.h"
#include "common/dynamictext.h"
#include "common/helpctx.h"
#include "common/messagebox.h"
#include "common/modal.h"
#include "common/statustext.h"
#include "dialogs/dialog_ids.h"
#include "import/catalogcommands.h"
#include "import/catalogimport.h"
#include "import/importcommands.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/inputline.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "store/catalogdb.h"
#include "store/catalogfile.h"
#include "store/catalogorbit.h"
#include "store/catalogsources.h"
#include "store/folderwrites.h"
#include "store/satdb.h"

namespace {

// The window's own buttons.
enum : std::uint16_t { cmUpdateCatalog = 3501, cmImportCatalog = 3502, cmScanCatalog = 3503 };

std::string Cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// Digits only: a catalog number.
bool IsNumber(const std::string& t) {
  // The empty text is no number, so std::stoul in Apply has at least one digit to read.
  return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos;
}

std::string Trimmed(const std::string& t) {
  // Text made of blanks alone becomes empty, which Apply takes as no search and Filter as no age
  // limit.
  std::size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

}  // namespace

std::string CatalogHeading() {
  char line[160];
  // These widths repeat the ones in CatalogLine, so a column changed in one must change in the
  // other.
  std::snprintf(line, sizeof line, "%-17s %9s %-10s %6s %5s %7s %6s %5s", "Name", "Number", "Designator", "Period",
                "Incl", "Perigee", "Apogee", "Age");
  return line;
}

std::string CatalogLine(const TCatalogEntry& e, std::int64_t now) {
  char line[160];
  // Ages of a hundred days and more in whole days, so the column holds them.
  const double age = SetAgeDays(e.set, now);
  // One decimal rounds up from 99.95, hence that limit: 99.94 prints as 99.9, while 99.96 prints
  // as 100. The precisions cut long names and designators so the later columns stay in place. With
  // the decay mark a line comes to 74 characters, within the list's 75 columns.
  std::snprintf(line, sizeof line, "%-17.17s %9u %-10.10s %6.1f %5.1f %7.0f %6.0f %5.*f%s", e.set.OBJECT_NAME.c_str(),
                e.Number(), e.set.OBJECT_ID.c_str(), OrbitPeriod(e.set), e.set.INCLINATION, PerigeeHeight(e.set),
                ApogeeHeight(e.set), std::fabs(age) < 99.95 ? 1 : 0, age, e.decayed ? " D" : "");
  return line;
}

TCatalogListView::TCatalogListView(const tv::TRect& bounds, tv::TScrollBar* bar, const TCatalog& catalog)
    : TListViewer(bounds, 1, nullptr, bar), catalog_(catalog) {}

std::string TCatalogListView::GetText(int item, int maxLen) {
  // item counts lines of the list, and rows_ gives the catalog entry behind each; a line outside
  // rows_ has empty text.
  if (item < 0 || static_cast<std::size_t>(item) >= rows_.size()) return {};
  return Cut(CatalogLine(catalog_.At(rows_[static_cast<std::size_t>(item)]), now), static_cast<std::size_t>(maxLen));
}

void TCatalogListView::SetRows(std::vector<std::uint32_t> rows) {
  // The rows are replaced before the range is set, so a text request from here on finds the new
  // entries. An empty list skips FocusItem, having no line to focus.
  rows_ = std::move(rows);
  SetRange(static_cast<int>(rows_.size()));
  focused = 0;
  topItem = 0;
  if (!rows_.empty()) FocusItem(0);
  DrawView();
}

int TCatalogListView::FocusedEntry() const {
  // An empty list has focused at 0, so there it is the size test that gives -1.
  if (focused < 0 || static_cast<std::size_t>(focused) >= rows_.size()) return -1;
  return static_cast<int>(rows_[static_cast<std::size_t>(focused)]);
}

TCatalogWindow::TCatalogWindow(TCatalog& catalog, std::int64_t now, TCatalogScanHook scan)
    : TDialog(tv::TRect(0, 0, 80, 23), "Catalog"), catalog_(catalog), now_(now), scan_(std::move(scan)) {
  helpCtx = hcCatalog;
  find = new tv::TInputLine(tv::TRect(2, 2, 31, 3), 30);
  Insert(new tv::TLabel(tv::TRect(2, 1, 32, 2), "~F~ind name/number/designator", find));
  Insert(find);
  group = new tv::TInputLine(tv::TRect(33, 2, 53, 3), 30);
  Insert(new tv::TLabel(tv::TRect(33, 1, 53, 2), "G~r~oup", group));
  Insert(group);
  age = new tv::TInputLine(tv::TRect(55, 2, 63, 3), 6);
  Insert(new tv::TLabel(tv::TRect(55, 1, 77, 2), "A~g~e at most, days", age));
  Insert(age);
  kind = new tv::TRadioButtons(tv::TRect(9, 4, 72, 5), {"All", "Low", "Medium", "Stationary", "Eccentric"});
  Insert(new tv::TLabel(tv::TRect(2, 4, 9, 5), "~O~rbit", kind));
  Insert(kind);
  decayed = new tv::TRadioButtons(tv::TRect(9, 5, 50, 6), {"In orbit", "Decayed", "Both"});
  Insert(new tv::TLabel(tv::TRect(2, 5, 9, 6), "Sho~w~", decayed));
  Insert(decayed);
  Insert(new tv::TStaticText(tv::TRect(3, 7, 77, 8), CatalogHeading()));
  auto* sb = new tv::TScrollBar(tv::TRect(77, 8, 78, 19));
  Insert(sb);
  list = new TCatalogListView(tv::TRect(2, 8, 77, 19), sb, catalog_);
  // Set before the first Apply, so the ages shown and the age filter use the same clock reading.
  list->now = now_;
  Insert(list);
  count = new TDynamicText(tv::TRect(2, 19, 40, 20), "");
  Insert(count);
  status = new TDynamicText(tv::TRect(40, 19, 78, 20), "");
  Insert(status);
  Insert(new tv::TButton(tv::TRect(2, 20, 16, 22), "~A~dd  Ins", cmAddEntry, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(17, 20, 31, 22), "Dele~t~e Del", cmDeleteEntry, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(32, 20, 44, 22), "~U~pdate", cmUpdateCatalog, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(45, 20, 57, 22), "~I~mport", cmImportCatalog, tv::bfNormal));
  // Without a hook there is no button, so the window itself sends no cmScanCatalog and the empty
  // function is not called.
  if (scan_) Insert(new tv::TButton(tv::TRect(58, 20, 68, 22), "~S~can", cmScanCatalog, tv::bfNormal));
  Insert(new tv::TButton(tv::TRect(69, 20, 78, 22), "~D~one", tv::cmOK, tv::bfDefault));
  // Comes after the controls are built, because it reads the input lines and writes to list, count
  // and status.
  Apply();
  // Starting in the list lets the user type a search at once, as HandleEvent passes such keys to
  // the find line.
  list->Select();
}

std::string TCatalogWindow::ControlsKey() const {
  // The line breaks keep neighbouring fields apart: find "ab" with no group differs from find "a"
  // with group "b".
  return find->Text() + '\n' + group->Text() + '\n' + age->Text() + '\n' + std::to_string(kind->value) + '\n' +
         std::to_string(decayed->value);
}

TCatalogFilter TCatalogWindow::Filter() const {
  TCatalogFilter f;
  f.group = Trimmed(group->Text());
  // Button 0, All, leaves the filter's own default. Buttons 1 to 4 become TOrbitKind values 0 to
  // 3, so the buttons must keep the order of that enum.
  if (kind->value > 0) f.kind = static_cast<TOrbitKind>(kind->value - 1);
  const std::string a = Trimmed(age->Text());
  if (!a.empty()) {
    char* end = nullptr;
    double days = std::strtod(a.c_str(), &end);
    // The whole text must be a number of zero or more: 7.5 sets a limit, while 7x and -1 leave the
    // default.
    if (end != nullptr && *end == '\0' && days >= 0) f.maxAgeDays = days;
  }
  f.decayed = decayed->value == 1   ? TCatalogFilter::TDecayed::Only
              : decayed->value == 2 ? TCatalogFilter::TDecayed::Too
                                    : TCatalogFilter::TDecayed::Without;
  return f;
}

void TCatalogWindow::Apply() {
  applied_ = ControlsKey();
  const std::string text = Trimmed(find->Text());
  std::vector<std::uint32_t> rows;
  // A catalog number wins over a designator. Digits that match neither still fall through to the
  // name search.
  const int byNumber = IsNumber(text) ? catalog_.FindNumber(static_cast<std::uint32_t>(std::stoul(text))) : -1;
  const int byDesignator = catalog_.FindDesignator(text);
  if (byNumber >= 0 || byDesignator >= 0) {
    // A number or designator finds its object, whatever the filters say.
    rows.push_back(static_cast<std::uint32_t>(byNumber >= 0 ? byNumber : byDesignator));
  } else {
    std::vector<std::uint32_t> passing = SelectCatalog(catalog_, Filter(), now_);
    if (text.empty()) {
      rows = std::move(passing);
    } else {
      // Names that begin with the text, in name order, among those passing.
      std::vector<bool> passes(catalog_.Count(), false);
      // One flag per entry joins the filter result with the name order: if 2 and 5 pass and the
      // prefix gives 5, 3, 2, the rows become 5, 2.
      for (std::uint32_t i : passing) passes[i] = true;
      for (std::uint32_t i : catalog_.NamePrefix(text))
        if (passes[i]) rows.push_back(i);
    }
  }
  // Counted before the move below, after which rows can no longer be relied on for its size.
  const std::size_t shown = rows.size();
  list->SetRows(std::move(rows));
  count->SetText(std::to_string(shown) + " of " + std::to_string(catalog_.Count()) + " objects");
  // A group name that names none: the ones there are.
  const std::string g = Trimmed(group->Text());
  if (!g.empty() && catalog_.FindGroup(g) < 0) {
    // Builds "Groups: a, b," and then drops the last comma; without sources there is no comma to
    // drop. The cut at 38 is the width of the status text.
    std::string names = "Groups:";
    for (const std::string& name : catalog_.Sources()) names += " " + name + ",";
    if (!catalog_.Sources().empty()) names.pop_back();
    status->SetText(Cut(names, 38));
  }
}

void TCatalogWindow::AddFocused() {
  const int entry = list->FocusedEntry();
  if (entry < 0) return;
  const TCatalogEntry& e = catalog_.At(static_cast<std::size_t>(entry));
  TImportResult r = AddCatalogEntry(e, MasterSats());
  if (r.added + r.updated > 0) {
    // Cutting the name to 20 leaves room for the outcome: with " updated" it takes 28 of the 38
    // columns.
    status->SetText(Cut(e.set.OBJECT_NAME, 20) + (r.added ? " added" : " updated"));
    // Written at once: what was brought in is never lost with the window.
    if (FolderWritesAllowed) WriteSatFile(kSatFileName);
  }
  // An ordinary success shows just in the status line. A full list, an unreadable set or no change
  // at all also opens a message, and a full list can do so even after something was added.
  if (r.listFull || r.unreadable > 0 || r.added + r.updated == 0) {
    std::vector<std::string> lines = r.unreadable > 0
                                         ? std::vector<std::string>{"Import cancelled.", "The set is none the",
                                                                    "satellite database can hold."}
                                         : ClosingMessages(r, e.set.OBJECT_NAME, TImportList::Satellites).front();
    ShowInformation(lines);
  }
}

void TCatalogWindow::DeleteFocused() {
  const int entry = list->FocusedEntry();
  if (entry < 0) return;
  if (ConfirmDelete() != tv::cmYes) return;
  const int focus = list->focused;
  // Remove wants the catalog number, which is looked up while entry still refers to the chosen
  // object.
  catalog_.Remove(catalog_.At(static_cast<std::size_t>(entry)).Number());
  Apply();
  if (focus < list->range) list->FocusItemNum(focus);
  else if (list->range > 0) list->FocusItemNum(list->range - 1);
}

void TCatalogWindow::HandleEvent(tv::TEvent& event) {
  // The list's keys are taken before the dialog sees them; afterwards the list itself or a button
  // could act on them instead. In the input lines, Ins, Del and Backspace keep their editing
  // meaning.
  if (event.what == tv::evKeyDown && Current() == list) {
    const std::uint16_t key = event.keyDown.keyCode;
    const char c = static_cast<char>(event.keyDown.charScan.charCode);
    if (key == tv::kbIns) {
      AddFocused();
      ClearEvent(event);
    } else if (key == tv::kbDel) {
      DeleteFocused();
      ClearEvent(event);
    } else if (key == tv::kbBack && !find->Text().empty()) {
      // Typing in the list searches: the find line takes the keys.
      std::string t = find->Text();
      t.pop_back();
      find->SetText(t);
      find->DrawView();
      ClearEvent(event);
    } else if (c >= ' ' && static_cast<unsigned char>(c) < 0x7F) {
      // Control codes such as Enter, Tab and Esc lie below the blank and so pass on to the dialog.
      find->SetText(find->Text() + c);
      find->DrawView();
      ClearEvent(event);
    }
  }
  tv::TDialog::HandleEvent(event);
  if (event.what == tv::evCommand) {
    switch (event.message.command) {
      case cmAddEntry: AddFocused(); ClearEvent(event); break;
      case cmDeleteEntry: DeleteFocused(); ClearEvent(event); break;
      case cmUpdateCatalog:
        UpdateCatalogWithStatus(CatalogPresetSources());
        // The controls are unchanged here, so the comparison at the end would not notice that the
        // catalog is different.
        Apply();
        ClearEvent(event);
        break;
      case cmScanCatalog: {
        std::vector<std::uint32_t> inOrbit;
        for (std::uint32_t i : list->Rows())
          if (!catalog_.At(i).decayed) inOrbit.push_back(i);
        // The hook receives the shown entries in list order without the decayed ones, and is not
        // called when none remain.
        if (!inOrbit.empty()) scan_(catalog_, inOrbit);
        ClearEvent(event);
        break;
      }
      case cmImportCatalog: {
        std::string fileName;
        if (AskImportFile(TImportKind::Omm, hcCatalog, fileName)) ImportFileIntoCatalog(fileName);
        Apply();
        ClearEvent(event);
        break;
      }
      default: break;
    }
  }
  // Runs after typed keys too, which is how a search takes effect. The comparison matters because
  // Apply refocuses the first line: without it, an arrow key would be undone at once.
  if (ControlsKey() != applied_) Apply();
}

void ViewCatalog(const TCatalogScanHook& scan) {
  ShowStatusText("Reading the catalog...");
  const bool ready = CatalogReady();
  ClearStatusText();
  if (!ready) return;
  // A day has 86400e6 microseconds, so 1.5 days become 129600000000. Read once, the time keeps
  // ages steady while the window is open.
  const auto now = static_cast<std::int64_t>(dos::UtcNowDays() * 86400e6);
  RunModalDialog(new TCatalogWindow(MasterCatalog(), now, scan));
  // One write at closing covers whatever deletions, updates and imports were made in the window.
  if (MasterCatalog().Modified()) {
    ShowStatusText("Writing the catalog...");
    int dosError = 0;
    const int wrc = SaveCatalog(&dosError);
    ClearStatusText();
    if (wrc != 0)
      MessageBox(std::string(kCatalogFileName) + " could not be written (" + std::to_string(dosError) + ")",
                 mfError | mfOKButton, hcCatalog);
  }
}
