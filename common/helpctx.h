#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Every help context of the program, by name, in one list: its name, its
// number and whether it opens a topic of its own in OWT3.HLP. A view,
// message or menu item carries one of these; the status line shows its hint
// and F1 opens its topic. The enum and kHelpTopics are made from the list,
// and the help build checks the help sources' numbers against it
// (app/help_check.cpp), so a context in use without help, or help under a
// number the program does not know, cannot be built.

#define OWT_HELP_CONTEXTS(X) \
  X(Desktop, 0, Topic)  /* nothing in particular: the desktop's topic */ \
  /* The controls and dialogs of every window. */ \
  X(DateMdy, 3, Topic) \
  X(DateDmy, 4, Topic) \
  X(DateYmd, 5, Topic) \
  X(DataPath, 6, Topic) \
  X(DoneButton, 8, Topic) \
  X(CancelButton, 9, Topic) \
  X(SelectDate, 10, Topic) \
  X(SelectPrinterDialog, 11, Topic) \
  X(PrinterCodesDialog, 12, Topic) \
  X(PageSetupDialog, 13, Topic) \
  X(OutputDestination, 14, Topic) \
  X(PrintFileExists, 16, Topic) \
  X(DosNameUnknown, 17, Topic) \
  X(NoSuchDirectory, 19, Topic) \
  X(ReservedName, 20, Topic) \
  X(CannotPrint, 21, Topic) \
  X(NoPrinterList, 23, Topic) \
  X(ScreenColors, 24, Topic) \
  X(TooManyFiles, 25, Topic) \
  X(BadDriveOrDirectory, 26, Topic) \
  X(FileNameInvalid, 27, Topic) \
  X(BadDirectory, 28, Topic) \
  X(HelpWindow, 29, Topic) \
  X(UserInterface, 30, Topic) \
  /* Messages and the file dialogs. */ \
  X(QuitWithoutChanges, 48, Topic) \
  X(Careful, 49, Topic) \
  X(LowMemory, 50, Topic) \
  X(ConfirmDelete, 51, Topic) \
  X(FieldEmpty, 52, Topic) \
  X(NumberRange, 53, Topic) \
  X(StartAfterEnd, 54, Topic) \
  X(SelectFile, 55, Topic) \
  X(SelectDataDirectory, 56, Topic) \
  X(ChangeDirectory, 57, Topic) \
  /* The database dialogs. */ \
  X(ActiveSites, 58, Topic) \
  X(SelectSite, 59, Topic) \
  X(SiteList, 60, Topic) \
  X(EditSite, 61, Topic) \
  X(ActiveSats, 62, Topic) \
  X(SelectSat, 63, Topic) \
  X(SatList, 64, Topic) \
  X(EditSat, 65, Topic) \
  /* Tracking, scanning, colours, configuration. */ \
  X(TrackTime, 66, Topic) \
  X(TextTrack, 67, Topic) \
  X(PassPoints, 72, Topic) \
  X(ScanWindow, 73, Topic) \
  X(GraphicsColorsDialog, 74, Topic) \
  X(SysConfig, 75, Topic) \
  X(About, 76, Topic)  /* the program's own topic: the About box and the general messages */ \
  /* The menus and their commands. */ \
  X(FileMenu, 78, Topic) \
  X(EditMenu, 79, Topic) \
  X(ViewMenu, 80, Topic) \
  X(OptionsMenu, 81, Topic) \
  X(New, 82, Topic) \
  X(Open, 83, Topic) \
  X(Save, 84, Topic) \
  X(SaveAs, 85, Topic) \
  X(ImportMenu, 86, Topic) \
  X(ImportSatsMenu, 87, Topic) \
  X(ImportNorad, 88, Topic) \
  X(ImportAmsat, 89, Topic) \
  X(ImportOldSats, 90, Topic) \
  X(ImportSitesMenu, 91, Topic) \
  X(ImportOldSites, 92, Topic) \
  X(Exit, 93, Topic) \
  X(EditSatellites, 94, Topic) \
  X(EditSites, 95, Topic) \
  X(GraphicsColors, 96, Topic) \
  X(TextColors, 97, Topic) \
  X(EditParams, 98, Topic) \
  X(TrackGraphics, 99, Topic) \
  X(TrackText, 100, Topic) \
  X(ScanText, 101, Topic) \
  X(SystemConfig, 102, Topic) \
  X(PageSetup, 103, Topic) \
  X(SelectPrinter, 104, Topic) \
  X(PrinterCodes, 105, Topic) \
  /* What OrbWatch adds: 106..112 are kept for it. */ \
  X(OrbitModel, 106, Topic) \
  X(RadioAndRotator, 107, Topic)  /* the menu item and its dialog share it */ \
  X(ImportOmm, 108, Topic) \
  X(ImportInternet, 109, Topic) \
  X(ElementSources, 110, Topic) \
  X(ImportSiteFile, 111, Topic) \
  X(ImportTransmitters, 112, Topic) \
  X(Catalog, 113, Topic)  /* View / Catalog, its window and its messages */ \
  X(NextPasses, 114, Topic)  /* View / Next Passes and its window */ \
  X(GettingStarted, 115, Topic)  /* F1 on the bare desktop: how to begin */ \
  /* Not a topic: the desktop carries it while the status line shows a */ \
  /* status text in place of a hint. */ \
  X(StatusText, 10000, NoTopic)

enum THelpContext : std::uint16_t {
#define OWT_HELP_ENUM(name, number, kind) hc##name = number,
  OWT_HELP_CONTEXTS(OWT_HELP_ENUM)
#undef OWT_HELP_ENUM
};

// The contexts in use, each of which opens a topic of its own.
namespace help_detail {
enum : bool { NoTopic = false, Topic = true };
inline constexpr struct {
  std::uint16_t number;
  bool topic;
} kAllContexts[] = {
#define OWT_HELP_ROW(name, number, kind) {number, kind},
    OWT_HELP_CONTEXTS(OWT_HELP_ROW)
#undef OWT_HELP_ROW
};
inline constexpr std::size_t TopicCount() {
  std::size_t n = 0;
  for (const auto& c : kAllContexts) n += c.topic ? 1 : 0;
  return n;
}
}  // namespace help_detail

inline constexpr auto kHelpTopics = [] {
  std::array<std::uint16_t, help_detail::TopicCount()> topics{};
  std::size_t i = 0;
  for (const auto& c : help_detail::kAllContexts)
    if (c.topic) topics[i++] = c.number;
  return topics;
}();

