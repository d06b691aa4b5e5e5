#include "app/menu_table.h"

#include "app/commands.h"

namespace {

using K = TMenuSpec::TKind;

TMenuSpec Item(const char* text, uint16_t command, uint16_t helpCtx, uint16_t key = 0,
               const char* label = "") {
  TMenuSpec m;
  m.kind = K::Item;
  m.text = text;
  m.command = command;
  m.helpCtx = helpCtx;
  m.keyCode = key;
  m.keyLabel = label;
  return m;
}

TMenuSpec Sub(const char* text, uint16_t helpCtx, std::vector<TMenuSpec> items) {
  TMenuSpec m;
  m.kind = K::Submenu;
  m.text = text;
  m.helpCtx = helpCtx;
  m.items = std::move(items);
  return m;
}

TMenuSpec Rule() {
  TMenuSpec m;
  m.kind = K::Rule;
  return m;
}

std::vector<TMenuSpec> BuildTree() {
  return {
      Sub(kSystemMenuTitle, hcAbout, {Item("~A~bout", cmAbout, hcAbout)}),
      Sub("~F~ile", hcFileMenu,
          {
              Item("~N~ew", cmNewParams, hcNew),
              Item("~O~pen", cmOpenParams, hcOpen),
              Item("~S~ave", cmSaveParams, hcSave),
              Item("Save ~A~s", cmSaveParamsAs, hcSaveAs),
              Rule(),
              Sub("~I~mport", hcImportMenu,
                  {
                      Sub("~S~atellites", hcImportSatsMenu,
                          {
                              Item("From ~N~ORAD", cmImportNorad, hcImportNorad),
                              Item("From ~A~MSAT", cmImportAmsat, hcImportAmsat),
                              Item("From ~O~WT 1.x/2.x", cmImportOldSats, hcImportOldSats),
                              Item("From O~M~M", cmImportOmm, hcImportOmm),
                              Item("From ~I~nternet", cmImportInternet, hcImportInternet),
                              Item("~T~ransmitters", cmImportTransmitters, hcImportTransmitters),
                          }),
                      Sub("S~i~tes", hcImportSitesMenu,
                          {
                              Item("From ~O~WT 1.x/2.x", cmImportOldSites, hcImportOldSites),
                              // The site file import carries the general context.
                              Item("From ~S~ite File", cmImportSiteFile, hcAbout),
                          }),
                  }),
              Rule(),
              // Exit answers Alt-X but shows no key label in the menu.
              Item("E~x~it", cmQuitApp, hcExit, kbCodeAltX, ""),
          }),
      Sub("~E~dit", hcEditMenu,
          {
              Item("Sa~t~ellites", cmEditSatellites, hcEditSatellites, kbCodeF5, "F5"),
              Item("S~i~tes", cmEditSites, hcEditSites, kbCodeF6, "F6"),
              Item("Graphics ~C~olors", cmGraphicsColors, hcGraphicsColors, kbCodeF7, "F7"),
              Item("Te~x~t Colors", cmTextColors, hcTextColors, kbCodeF8, "F8"),
          }),
      Sub("~V~iew", hcViewMenu,
          {
              Item("~T~rack (Graphics)", cmTrackGraphics, hcTrackGraphics, kbCodeF2, "F2"),
              Item("T~r~ack (Text)", cmTrackText, hcTrackText, kbCodeF3, "F3"),
              Item("~S~can (Text)", cmScanText, hcScanText, kbCodeF4, "F4"),
          }),
      Sub("~O~ptions", hcOptionsMenu,
          {
              Item("~S~ystem Config", cmSystemConfig, hcSystemConfig, kbCodeF9, "F9"),
              Item("Orbit ~M~odel", cmOrbitModel, hcOrbitModel),
              Rule(),
              Item("~P~age Setup", cmPageSetup, hcPageSetup),
              Item("Se~l~ect Printer", cmSelectPrinter, hcSelectPrinter),
              Item("Printer ~C~odes", cmPrinterCodes, hcPrinterCodes),
              Rule(),
              Item("~R~adio and Rotator", cmRadioAndRotator, hcRadioAndRotator),
          }),
  };
}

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

const TMenuSpec* FindMenuItem(uint16_t command) {
  for (const TMenuSpec* m : MenuItems())
    if (m->command == command) return m;
  return nullptr;
}
