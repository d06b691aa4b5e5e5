/*
 * Builds a modal file chooser whose controls work together through broadcasts. The list announces
 * its focused record, and the name line and the information pane follow it. A chosen entry is put
 * in the name line and the default button is asked, so mouse and keyboard end in the same command.
 * Valid then reads the line: a wildcard or a directory relists and keeps the dialog open, and a
 * plain name lets it end. Directory and wildcard belong to the dialog, whose ReadDirectory passes
 * them on to the controls.
 */
#include "platform/tv/filedialog.h"

#include <cstring>
#include <ctime>

#include "platform/dos/path.h"
#include "platform/tv/button.h"
#include "platform/tv/history.h"
#include "platform/tv/keys.h"
#include "platform/tv/label.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/scrollbar.h"

namespace tv {

namespace {
const TPalette kInfoPanePalette("\x1E");

// Nothing is put between the parts, so dir must end in "\". With dir "C:\DATA\", "A.MAP" gives
// "C:\DATA\A.MAP", while "\A.MAP" keeps only the drive and gives "C:\A.MAP".
std::string JoinDir(const std::string& dir, const std::string& name) {
  if (name.size() >= 2 && name[1] == ':') return name;
  if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return dir.substr(0, 2) + name;
  return dir + name;
}
}  // namespace

TFileInputLine::TFileInputLine(const TRect& bounds, int aMaxLen) : TInputLine(bounds, aMaxLen) {
  eventMask |= evBroadcast;
}

void TFileInputLine::HandleEvent(TEvent& event) {
  TInputLine::HandleEvent(event);
  // While the line is selected the user may be typing, so a focus change in the list must not
  // overwrite it.
  if (event.what == evBroadcast && event.message.command == cmFileFocused && !(state & sfSelected)) {
    const auto* rec = static_cast<const TFileRecord*>(event.message.infoPtr);
    if (rec == nullptr) return;
    // A directory's name already ends in "\", so "MAPS\" with "*.MAP" shows as "MAPS\*.MAP", which
    // Valid would list if it were entered.
    SetText(rec->directory ? rec->name + wildCard : rec->name);
  }
}

TFileList::TFileList(const TRect& bounds, TScrollBar* scrollBar) : TListViewer(bounds, 2, scrollBar, nullptr) {
  SetRange(0);
}

std::string TFileList::GetText(int item, int maxLen) {
  if (item < 0 || item >= static_cast<int>(records.size())) return {};
  // A negative maxLen is raised to 0 first; cast to size_t it would become huge and return the
  // whole name.
  return records[static_cast<size_t>(item)].name.substr(0, static_cast<size_t>(std::max(maxLen, 0)));
}

// Gives nullptr for an empty list. The pointer leads into records, so it must not be kept across
// the next ReadDirectory.
const TFileRecord* TFileList::Focused() const {
  if (focused < 0 || focused >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<size_t>(focused)];
}

void TFileList::FocusItem(int item) {
  // The base class moves the focus first, because the broadcast reports whatever Focused() finds
  // afterwards.
  TListViewer::FocusItem(item);
  if (const TFileRecord* r = Focused()) Message(owner, evBroadcast, cmFileFocused, const_cast<TFileRecord*>(r));
}

void TFileList::SelectItem(int item) {
  (void)item;
  if (const TFileRecord* r = Focused()) Message(owner, evBroadcast, cmFileDoubleClicked, const_cast<TFileRecord*>(r));
}

void TFileList::HandleEvent(TEvent& event) {
  // Enter on the list means the focused entry, as a double click does.
  if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter && Focused() != nullptr) {
    SelectItem(focused);
    // Cleared so that the dialog does not also take this Enter as a call for its default button.
    ClearEvent(event);
    return;
  }
  TListViewer::HandleEvent(event);
}

bool TFileList::ReadDirectory(const std::string& dir, const std::string& wildCard) {
  bool ok = tv::ReadDirectory(dir, wildCard, records);
  // Reset before the range changes, so that an index from a longer, earlier list cannot outlive
  // it.
  focused = topItem = 0;
  SetRange(static_cast<int>(records.size()));
  if (!records.empty()) FocusItem(0);
  DrawView();
  return ok;
}

TFileInfoPane::TFileInfoPane(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }

const TPalette& TFileInfoPane::GetPalette() const { return kInfoPanePalette; }

void TFileInfoPane::Draw() {
  uint8_t color = static_cast<uint8_t>(GetColor(1));
  TDrawBuffer b;
  b.MoveChar(0, ' ', color, size.x);
  b.MoveStr(1, pattern, color, size.x - 1);
  WriteLine(0, 0, size.x, 1, b);
  TDrawBuffer c;
  c.MoveChar(0, ' ', color, size.x);
  if (hasFile) {
    c.MoveStr(1, file.name, color, 20);
    if (!file.directory) {
      std::string sz = std::to_string(file.size);
      // Right-aligned to end at column 30: a size of 4 digits starts at 27. From 9 digits on it
      // starts at 22, clear of the name, which fills columns 1 to 20 at most.
      c.MoveStr(std::max(22, 31 - static_cast<int>(sz.size())), sz, color);
    }
    if (file.time != 0) {
      static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
      std::time_t t = static_cast<std::time_t>(file.time);
      std::tm tm{};
      if (localtime_r(&t, &tm) != nullptr) {
        char when[32];
        std::snprintf(when, sizeof when, "%s %2d, %4d  %2d:%02d", months[tm.tm_mon % 12], tm.tm_mday,
                      tm.tm_year + 1900, tm.tm_hour, tm.tm_min);
        c.MoveStr(33, when, color);
      }
    }
  }
  WriteLine(0, 1, size.x, 1, c);
  if (size.y > 2) {
    TDrawBuffer blank;
    blank.MoveChar(0, ' ', color, size.x);
    WriteLine(0, 2, size.x, size.y - 2, blank);
  }
}

void TFileInfoPane::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmFileFocused && event.message.infoPtr != nullptr) {
    // Copied, because the broadcast's pointer leads into the list's records, which the next read
    // replaces.
    file = *static_cast<const TFileRecord*>(event.message.infoPtr);
    hasFile = true;
    DrawView();
  }
}

TFileDialog::TFileDialog(const std::string& aWildCard, const std::string& aTitle, const std::string& inputName,
                         uint16_t aOptions, uint8_t historyId)
    : TDialog(TRect(0, 0, 49, 19), aTitle) {
  options |= ofCentered;
  std::string dir, wild;
  dos::SplitPath(aWildCard.empty() ? std::string("*.*") : aWildCard, dir, wild);
  directory = FExpand(dir.empty() ? std::string(".\\") : dir);
  // JoinDir and the pattern line append names directly, so the separator must be there.
  if (directory.back() != '\\') directory += '\\';
  wildCard = wild.empty() ? std::string("*.*") : wild;

  // 79 characters plus a closing zero fill the 80-byte record of GetData and SetData.
  fileName = new TFileInputLine(TRect(3, 3, 31, 4), 79);
  fileName->wildCard = wildCard;
  fileName->SetText(wildCard);
  Insert(fileName);
  Insert(new TLabel(TRect(2, 2, 3 + CStrLen(inputName), 3), inputName, fileName));
  Insert(new THistory(TRect(31, 3, 34, 4), fileName, historyId));

  TScrollBar* sb = new TScrollBar(TRect(3, 14, 34, 15));
  Insert(sb);
  fileList = new TFileList(TRect(3, 6, 34, 14), sb);
  Insert(fileList);
  Insert(new TLabel(TRect(2, 5, 8, 6), "~F~iles", fileList));

  int y = 3;
  bool haveDefault = false;
  // Stacks the buttons two rows apart from row 3; the first one added becomes the default. All six
  // end at row 15, just above the information pane.
  auto add = [&](const char* text, uint16_t command) {
    uint8_t buttonFlags = haveDefault ? bfNormal : bfDefault;
    haveDefault = true;
    Insert(new TButton(TRect(35, y, 46, y + 2), text, command, buttonFlags));
    y += 2;
  };
  if (aOptions & fdOpenButton) add("~O~pen", cmFileOpen);
  if (aOptions & fdOKButton) add("O~K~", cmFileOpen);
  if (aOptions & fdReplaceButton) add("~R~eplace", cmFileReplace);
  if (aOptions & fdClearButton) add("~C~lear", cmFileClear);
  // Keeps Cancel from becoming the default when no other button was asked for.
  haveDefault = true;
  add("Cancel", cmCancel);
  if (aOptions & fdHelpButton) add("Help", cmHelp);

  infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
  Insert(infoPane);
  SelectNext(false);
  // Needs the name line, list and pane to exist, so it comes last.
  if (!(aOptions & fdNoLoadDir)) ReadDirectory();
}

void TFileDialog::ReadDirectory() {
  infoPane->pattern = DosUpper(directory + wildCard);
  // Cleared before the list is read: reading focuses entry 0, and that broadcast sets hasFile
  // again. The other order would blank the new entry.
  infoPane->hasFile = false;
  fileName->wildCard = wildCard;
  fileList->ReadDirectory(directory, wildCard);
  // An empty list sends no broadcast, so the pane is redrawn here to show the new pattern.
  infoPane->DrawView();
  loaded = true;
}

void TFileDialog::SetState(uint16_t aState, bool enable) {
  TDialog::SetState(aState, enable);
  // With fdNoLoadDir the first read happens here, when the modal run starts; loaded prevents
  // another on later runs.
  if ((aState & sfModal) && enable && !loaded) ReadDirectory();
}

std::string TFileDialog::GetFileName() const {
  std::string text = fileName->Text();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  // An empty line stands for the directory itself, which Valid relists instead of accepting.
  if (text.empty()) return directory;
  return FExpand(JoinDir(directory, text));
}

void TFileDialog::GetData(void* rec) {
  // Cut to 79 bytes so that the zeroed record always keeps a terminator; rec must have room for
  // 80.
  std::string name = GetFileName().substr(0, 79);
  std::memset(rec, 0, 80);
  std::memcpy(rec, name.data(), name.size());
}

void TFileDialog::SetData(const void* rec) {
  const char* in = static_cast<const char*>(rec);
  fileName->SetText(std::string(in, strnlen(in, 79)));
  if (fileName->state & sfSelected) fileName->SelectAll(true);
}

void TFileDialog::HandleEvent(TEvent& event) {
  TDialog::HandleEvent(event);
  if (event.what == evCommand) {
    switch (event.message.command) {
      case cmFileOpen:
      case cmFileReplace:
      case cmFileClear:
        EndModal(event.message.command);
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
    // The chosen entry: a directory is entered, a file ends the dialog.
    TEvent e = TEvent::Command(evBroadcast, cmDefault);
    // Set explicitly, since a selected name line ignores cmFileFocused. The text must be in place
    // before the queued cmDefault leads to Valid, which reads it.
    fileName->SetText(static_cast<const TFileRecord*>(event.message.infoPtr)->name);
    PutEvent(e);
    ClearEvent(event);
  }
}

bool TFileDialog::Valid(uint16_t command) {
  // These commands do not use the typed name, so it is not checked for them.
  if (command == cmValid || command == cmCancel || command == cmFileClear) return TDialog::Valid(command);
  if (!TDialog::Valid(command)) return false;
  std::string name = GetFileName();
  std::string dir, file;
  dos::SplitPath(name, dir, file);
  // In "C:\DATA\", typing "..\*.MAP" lists "C:\" with "*.MAP". Returning false keeps the dialog
  // running on the new list.
  if (IsWild(file)) {
    if (!IsDir(dir)) {
      MessageBox("Invalid drive or directory", mfError | mfOKButton);
      fileName->Focus();
      return false;
    }
    directory = dir;
    wildCard = file;
    ReadDirectory();
    fileName->SetText(wildCard);
    fileName->Focus();
    fileName->SelectAll(true);
    return false;
  }
  // Entering a directory keeps the current wildcard: "MAPS" typed in "C:\DATA\" lists
  // "C:\DATA\MAPS\" with it.
  if (IsDir(name)) {
    directory = name.back() == '\\' ? name : name + "\\";
    ReadDirectory();
    fileName->SetText(wildCard);
    fileName->Focus();
    fileName->SelectAll(true);
    return false;
  }
  // Only the directory must exist; the file itself is not looked up, so a new name is accepted.
  if (!IsDir(dir)) {
    MessageBox("Invalid drive or directory", mfError | mfOKButton);
    fileName->Focus();
    return false;
  }
  if (file.empty() || file.find_first_of("*?;,=+<>|\"[] ") != std::string::npos) {
    MessageBox("Invalid file name", mfError | mfOKButton);
    fileName->Focus();
    return false;
  }
  return true;
}

}  // namespace tv
