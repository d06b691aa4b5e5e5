#include "app/track_app.h"

#include <filesystem>

#include "app/app_palette.h"
#include "app/app_texts.h"
#include "app/colors_def.h"
#include "app/command_rows.h"
#include "app/help_locate.h"
#include "app/load_save.h"
#include "app/map_files.h"
#include "app/menus.h"
#include "app/own_files.h"
#include "common/helpctx.h"
#include "common/modal.h"
#include "common/messagebox.h"
#include "common/statustext.h"
#include "store/folderwrites.h"
#include "dialogs/system_config.h"
#include "graphics/track.h"
#include "import/importcommands.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/system.h"
#include "platform/tv/button.h"
#include "platform/tv/colordialog.h"
#include "platform/tv/filedialog.h"
#include "platform/tv/helpview.h"
#include "platform/tv/statictext.h"
#include "print/ui/printdialogs.h"
#include "scan/catalogpasses.h"
#include "store/memory.h"
#include "store/paramchanges.h"
#include "store/paramfilecheck.h"
#include "store/params.h"
#include "store/settings.h"

namespace {

// Kept outside the application object because it is filled in the destructor and read afterwards.
std::vector<std::string> saveFailures;
// Set while the help window is up, so that a help command given there doesn't open another one.
bool helpInUse = false;

TLoadSaveUi AppUi() {
  return {[](const std::string& s) { ShowStatusText(s); }, [] { ClearStatusText(); },
          [](const std::string& text) { MessageBox(text, mfInformation | mfOKButton, hcAbout); }};
}

void Inform(const std::string& text) { MessageBox(text, mfInformation | mfOKButton, hcAbout); }

// The name part of a chosen file, as messages show it.
std::string ShownName(const std::string& path) {
  // Looks for the last of either slash or a colon, so both "A:\DATA\MY.PRM" and "A:MY.PRM" give
  // "MY.PRM".
  size_t sep = path.find_last_of("\\/:");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::vector<tv::TColorGroup> ColorGroups() {
  std::vector<tv::TColorGroup> out;
  for (const TColorGroupSpec& g : TextColorGroups()) {
    tv::TColorGroup group;
    group.name = g.name;
    for (const TColorItemSpec& i : g.items) group.items.push_back({i.name, i.index});
    out.push_back(std::move(group));
  }
  return out;
}

// "*.prm" file dialog of File / Open and Save As; the chosen full name, or
// empty when cancelled.
std::string AskParamFile(const char* title, uint16_t button) {
  auto* d = new tv::TFileDialog("*.prm", title, "~N~ame", button, 100);
  // The buffer starts out zeroed and at most 79 characters are copied, since string::copy adds no
  // terminator. A longer path is cut in the dialog's field; CurrentParamFile itself is unchanged.
  char name[80] = {};
  CurrentParamFile.copy(name, sizeof name - 1);
  d->SetData(name);
  std::string chosen;
  RunModalDialog(d, [&](uint16_t r) {
    if (r != tv::cmCancel) chosen = d->GetFileName();
  });
  return chosen;
}

}  // namespace

const std::vector<std::string>& TTrackApp::SaveFailures() { return saveFailures; }

tv::TMenuBar* TTrackApp::InitMenuBar(tv::TRect r) { return BuildMenuBar(r); }
tv::TStatusLine* TTrackApp::InitStatusLine(tv::TRect r) { return new TTrackStatusLine(r); }

TTrackApp::TTrackApp() : tv::TApplication(&TTrackApp::InitStatusLine, &TTrackApp::InitMenuBar) {
  InstallPrintDialogs();
  for (int mode = 0; mode < 3; ++mode)
    palettes_[mode] = tv::TPalette(TrackAppPalette(tv::StandardAppPalette(mode), mode));

  // The colours the user chose last time.
  if (auto saved = ReadColorsDef()) palettes_[appPalette] = tv::TPalette(*saved);
  Redraw();

  // A second copy in this directory must not overwrite the first one's data.
  readOnly_ = !lock_.Acquire(".");
  FolderWritesAllowed = !readOnly_;
  if (readOnly_) Inform(CenteredLines(kDatabasesInUse));
  // Saves this program was killed in left their temporaries, and a killed
  // catalog scan its pass list; only the copy holding the folder may take
  // them away, another copy may be saving or scanning.
  else {
    dos::RemoveStaleTemporaries(".", IsSavedByProgram);
    DeleteCatalogPassFile();
  }

  LoadAll(AppUi());
  helpCtx = hcAbout;
  if (statusLine) statusLine->Update();
}

TTrackApp::~TTrackApp() {
  // Saving comes before the release: once the lock is free, another copy could start and work on
  // files still being written. Without the lock, SaveAll is told not to save the databases.
  saveFailures = SaveAll(AppUi(), !readOnly_);
  lock_.Release();
}

const tv::TPalette& TTrackApp::GetPalette() const { return palettes_[appPalette]; }

void TTrackApp::SetPalette(const std::string& bytes) { palettes_[appPalette] = tv::TPalette(bytes); }

bool TTrackApp::LowMemory() { return dos::MemAvail() <= kMemoryReserve; }

// Lets the base class fetch the event first, then looks at it before any view does. Help is
// handled and cleared here, so no view sees the command. Mouse presses other than the left button
// alone are dropped.
void TTrackApp::GetEvent(tv::TEvent& event) {
  tv::TApplication::GetEvent(event);
  if (event.what == tv::evCommand && event.message.command == tv::cmHelp && !helpInUse) {
    ShowHelp();
    ClearEvent(event);
  } else if (event.what == tv::evMouseDown && event.mouse.buttons != tv::mbLeftButton) {
    ClearEvent(event);
  }
}

void TTrackApp::ShowHelp() {
  helpInUse = true;
  uint16_t context = GetHelpCtx();
  // F1 on the bare desktop (no window, dialog or menu open) is a new user's
  // first question: how to begin, not what the program is called.
  if (context == hcAbout && TopView() == this && deskTop != nullptr && deskTop->Current() == nullptr)
    context = hcGettingStarted;
  auto exists = [](const std::string& f) {
    std::error_code ec;
    return std::filesystem::is_regular_file(f, ec);
  };
  std::string found = FindHelpFile(dos::ProgramHostPath(), exists);
  // Installed as owt3, the program's own files are on its drive A:, and the
  // help file keeps the program's DOS name.
  if (found.empty()) found = FindHelpFile(dos::DriveRoot('A') + "/OWT3", exists);
  std::optional<tv::THelpFile> file;
  if (!found.empty()) file = tv::THelpFile::Load(found);
  if (!file) {
    MessageBox(std::string("\x03") + kNoHelpFile, mfError | mfOKButton, hcAbout);
  } else {
    auto* w = new tv::THelpWindow(std::make_unique<tv::THelpFile>(std::move(*file)), context);
    w->helpCtx = hcHelpWindow;
    RunModalDialog(w);
  }
  helpInUse = false;
}

void TTrackApp::HandleEvent(tv::TEvent& event) {
  tv::TApplication::HandleEvent(event);
  if (event.what != tv::evCommand) return;
  const std::uint16_t command = event.message.command;
  if (const TCommandRow* row = FindCommandRow(command); row != nullptr && row->run != nullptr) {
    row->run(*this);
  } else if (const TElementFormat* format = ElementFormatOfCommand(command)) {
    RunImportCommand(format->id, format->helpCtx);
  } else {
    return;
  }
  ClearEvent(event);
}

void TTrackApp::About() {
  auto* d = new tv::TDialog(tv::TRect(0, 0, 40, 11), "About");
  d->options |= tv::ofCentered;
  d->helpCtx = hcAbout;
  d->Insert(new tv::TStaticText(tv::TRect(3, 2, 37, 7),
                                "\x03OrbWatch\r\x03Version 3.0\r\r\x03Satellite tracking for\r\x03radio amateurs and "
                                "observers"));
  d->Insert(new tv::TButton(tv::TRect(15, 8, 25, 10), "O~K~", tv::cmOK, tv::bfDefault));
  RunModalDialog(d);
}

void TTrackApp::TextColors() {
  auto* d = new tv::TColorDialog(palettes_[appPalette], ColorGroups());
  d->helpCtx = hcScreenColors;
  // The dialog works from the palette it was given, and the result is taken over only when it
  // wasn't cancelled. A read-only copy still shows the new colours, but only until it ends.
  RunModalDialog(d, [&](uint16_t r) {
    if (r == tv::cmCancel) return;
    palettes_[appPalette] = d->Palette();
    Redraw();
    // The copy without the folder's lock writes no file of the other one's.
    if (!readOnly_) WriteColorsDef(palettes_[appPalette].Bytes());
  });
}

// Rebuilds the list as well as checking it, so it has to follow each change of Params.MapPath. The
// message appears only when no map was found.
void TTrackApp::CheckMapFiles() {
  if (RebuildMapFileList(Params.MapPath) == 0) Inform(CenteredLines(kNoGraphicsFiles));
}

void TTrackApp::NewParamsCommand() {
  NewParams(Params);
  ParamsReplaced();
  CurrentParamFile = kDefaultParamFile;
  CheckMapFiles();
}

void TTrackApp::OpenParamsCommand() {
  std::string name = AskParamFile("Open file", tv::fdOpenButton);
  if (name.empty()) return;
  // Only a parameter file is taken: whatever is open is rewritten at exit.
  switch (ParamFileKind(name)) {
    case TParamFileKind::kMissing:
      MessageBox(ParamNotFoundText(ShownName(name)), mfError | mfOKButton, hcAbout);
      return;
    case TParamFileKind::kOtherFile:
      MessageBox(NotAParamFileText(ShownName(name)), mfError | mfOKButton, hcAbout);
      return;
    case TParamFileKind::kParamFile: break;
  }
  if (IsProgramFile(name)) {
    MessageBox(NotAParamFileText(ShownName(name)), mfError | mfOKButton, hcAbout);
    return;
  }
  ShowStatusText(kReadingParamFile);
  NewParams(Params);
  // A file that went away since it was looked at leaves the defaults, which
  // the views are told of as a read record would be.
  if (!ReadParamFile(Params, name)) ParamsReplaced();
  CurrentParamFile = name;
  ClearStatusText();
  CheckMapFiles();
}

void TTrackApp::SaveParamsCommand() {
  if (readOnly_) {
    Inform(CenteredLines(kDatabasesInUse));
    return;
  }
  ShowStatusText(kWritingParamFile);
  WriteParamFile(Params, CurrentParamFile);
  ClearStatusText();
}

void TTrackApp::SaveParamsAsCommand() {
  if (readOnly_) {
    Inform(CenteredLines(kDatabasesInUse));
    return;
  }
  std::string name = AskParamFile("Save As", tv::fdOKButton);
  if (name.empty()) return;
  // Refused outright, before the question about replacing, so the user can't confirm writing over
  // one of the program's own files.
  if (IsProgramFile(name)) {
    MessageBox(ProgramFileText(ShownName(name)), mfError | mfOKButton, hcAbout);
    return;
  }
  // Only an existing file of another kind brings up the question; for the other kinds the first
  // test fails and no box is shown. Any answer but Yes ends the command with nothing changed.
  if (ParamFileKind(name) == TParamFileKind::kOtherFile &&
      MessageBox(ReplaceOtherFileText(ShownName(name)), mfConfirmation | mfYesButton | mfNoButton, hcAbout) !=
          tv::cmYes)
    return;
  ShowStatusText(kWritingParamFile);
  CurrentParamFile = name;
  if (WriteParamFile(Params, CurrentParamFile)) {
    // owtsys.ini then names the new file, so the next start loads it even
    // if this run ends without its shutdown saving.
    if (SystemSettings) SystemSettings->ParamFile = CurrentParamFile;
    WriteSystemSettings();
    ClearStatusText();
  } else {
    // The status text is cleared before the box opens, so it doesn't claim writing is still going
    // on.
    ClearStatusText();
    MessageBox(CenteredLines(kCantSaveParams), mfWarning | mfOKButton, hcAbout);
  }
}

void TTrackApp::TrackGraphicsCommand() {
  if (dos::MemAvail() <= kMemoryReserve) {
    LowMemoryMessage();
    return;
  }
  // Relies on the count from the last rebuild and doesn't search the map path again.
  if (MapFileCount() == 0) {
    Inform(CenteredLines(kNoGraphicsFiles));
    return;
  }
  RunGraphicTrack();
}

void TTrackApp::SystemConfigCommand() {
  SystemConfiguration();
  // Runs however the configuration ended, as the map path may have been changed there.
  CheckMapFiles();
}
