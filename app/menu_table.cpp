/*
 * Holds the menu bar and the status line keys as plain data, built once at first use. The tree
 * fixes only the order and nesting of entries: an item is given by its command, and its text, key
 * and help context are looked up in the command rows or, for imports, in the element formats. The
 * lookups walk the finished tree and hand out pointers into it.
 */
#include "app/menu_table.h"

#include "app/command_rows.h"
#include "app/commands.h"

namespace {

using K = TMenuSpec::TKind;

// The entry of a command, from its row.
TMenuSpec Item(uint16_t command) {
  TMenuSpec m;
  m.kind = K::Item;
  m.command = command;
  if (const TCommandRow* row = FindCommandRow(command)) {
    m.text = row->menuText;
    m.helpCtx = row->helpCtx;
    m.keyCode = row->keyCode;
    m.keyLabel = row->keyLabel;
  } else if (const TElementFormat* format = ElementFormatOfCommand(command)) {
    // An import format brings no shortcut, so keyCode stays 0 and keyLabel empty.
    m.text = format->menuText;
    m.helpCtx = format->helpCtx;
  }
  // A command found in neither table still gives an item, but one with an empty text.
  return m;
}

// The import formats' entries for one list, in the rows' order.
std::vector<TMenuSpec> ImportItems(TImportList list) {
  std::vector<TMenuSpec> items;
  for (const TElementFormat& f : ElementFormats())
    if (f.list == list) items.push_back(Item(f.command));
  return items;
}

TMenuSpec Sub(const char* text, uint16_t helpCtx, std::vector<TMenuSpec> items) {
  TMenuSpec m;
  m.kind = K::Submenu;
  m.text = text;
  m.helpCtx = helpCtx;
  m.items = std::move(items);
  return m;
}

// Both lists are taken by value, so the entries of b can be moved over. It lets a computed list be
// followed by fixed entries, as under Import / Satellites.
std::vector<TMenuSpec> Join(std::vector<TMenuSpec> a, std::vector<TMenuSpec> b) {
  for (TMenuSpec& m : b) a.push_back(std::move(m));
  return a;
}

TMenuSpec Rule() {
  TMenuSpec m;
  m.kind = K::Rule;
  return m;
}

// The order here is the order on the screen. The first title has to be kSystemMenuTitle itself,
// because BuildMenuBar compares against it to assign Alt-Space.
std::vector<TMenuSpec> BuildTree() {
  return {
      Sub(kSystemMenuTitle, hcAbout, {Item(cmAbout)}),
      Sub("~F~ile", hcFileMenu,
          {
              Item(cmNewParams),
              Item(cmOpenParams),
              Item(cmSaveParams),
              Item(cmSaveParamsAs),
              Rule(),
              Sub("~I~mport", hcImportMenu,
                  {
                      Sub("~S~atellites", hcImportSatsMenu,
                          Join(ImportItems(TImportList::Satellites), {Item(cmImportInternet), Item(cmImportTransmitters)})),
                      Sub("S~i~tes", hcImportSitesMenu, ImportItems(TImportList::Sites)),
                  }),
              Rule(),
              Item(cmQuitApp),
          }),
      Sub("~E~dit", hcEditMenu,
          {
              Item(cmEditSatellites),
              Item(cmEditSites),
              Item(cmGraphicsColors),
              Item(cmTextColors),
          }),
      Sub("~V~iew", hcViewMenu,
          {
              Item(cmTrackGraphics),
              Item(cmTrackText),
              Item(cmScanText),
              Item(cmViewCatalog),
              Item(cmNextPasses),
          }),
      Sub("~O~ptions", hcOptionsMenu,
          {
              Item(cmSystemConfig),
              Item(cmOrbitModel),
              Rule(),
              Item(cmPageSetup),
              Item(cmSelectPrinter),
              Item(cmPrinterCodes),
              Rule(),
              Item(cmRadioAndRotator),
          }),
  };
}

// A submenu adds its items in its own place but not itself: for File the walk gives the four
// parameter file commands, then the import entries, then Exit. The pointers lead into the given
// vectors, which must outlive the result unchanged.
void Collect(const std::vector<TMenuSpec>& items, std::vector<const TMenuSpec*>& out) {
  for (const auto& m : items) {
    if (m.kind == K::Item) out.push_back(&m);
    if (m.kind == K::Submenu) Collect(m.items, out);
  }
}

}  // namespace

const std::vector<TMenuSpec>& MenuTree() {
  static const std::vector<TMenuSpec> tree = BuildTree();
  return tree;
}

const std::vector<TStatusKeySpec>& StatusKeys() {
  static const std::vector<TStatusKeySpec> keys = {
      {"~F1~ Help", kbCodeF1, cmHelpApp},
      {"~Alt-X~ Exit", kbCodeAltX, cmQuitApp},
      {"", kbCodeAltF3, cmCloseApp},
      {"", kbCodeF10, cmMenuApp},
  };
  return keys;
}

std::vector<const TMenuSpec*> MenuItems() {
  std::vector<const TMenuSpec*> out;
  Collect(MenuTree(), out);
  return out;
}

// Walks the tree anew at each call and returns the first match, or null for a command that is in
// no menu.
const TMenuSpec* FindMenuItem(uint16_t command) {
  for (const TMenuSpec* m : MenuItems())
    if (m->command == command) return m;
  return nullptr;
}
