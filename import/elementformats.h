#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "import/importrun.h"
#include "store/elementsources.h"

class TSatCollection;
class TSiteCollection;

// One row for each file format of File / Import: the command and its menu
// entry, hint and help context, the dialog's texts and the file it proposes,
// the reader, and the kind of Internet source whose replies it reads. The
// menus, the hints, the commands, the import dialog and the Internet update
// read these rows; a new format is its reader and a row here (and its help
// topic under the row's context).

enum class TImportKind { Norad, Amsat, OldSats, OldSites, SiteFile, Omm };

// Command numbers of the import entries.
enum : std::uint16_t {
  cmImportOldSats = 1500,
  cmImportNorad = 1520,
  cmImportAmsat = 1530,
  cmImportOldSites = 1540,
  cmImportSiteFile = 1550,
  cmImportOmm = 1560,
};

// The dialog's title, its label and the file name it proposes.
struct TImportDialogText {
  const char* title;
  const char* label;
  int labelRight;  // the label spans columns 2 to this one
  const char* defaultFile;
};

struct TElementFormat {
  TImportKind id;
  std::uint16_t command;
  const char* menuText;   // in File | Import | Satellites or Sites
  std::uint16_t helpCtx;  // the menu entry's and the dialog's
  const char* hint;       // the status line's hint for helpCtx
  TImportDialogText dialog;
  TImportList list;
  // The reader of its list (the other is nullptr).
  TImportResult (*readSats)(const std::string& fileName, TSatCollection& list, TImportProgress& progress);
  TImportResult (*readSites)(const std::string& fileName, TSiteCollection& list, TImportProgress& progress);
  // The Internet sources whose replies it reads, if any.
  std::optional<TSourceFormat> internetSource;
};

// The rows in the menus' order.
std::span<const TElementFormat> ElementFormats();
const TElementFormat& ElementFormatOf(TImportKind kind);
// The row of a menu command, or nullptr.
const TElementFormat* ElementFormatOfCommand(std::uint16_t command);
// The row that reads an Internet source's replies (every source kind has one).
const TElementFormat& ElementFormatOfSource(TSourceFormat source);
