#include "app/hints.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct THint {
  uint16_t ctx;
  const char* text;
};

// Texts exactly as the program shows them (including the doubled "the" of 6
// and the leading blanks of 14 and 84).
constexpr THint kHints[] = {
    {3, "Format dates in MM/DD/YY format"},
    {4, "Format dates in DD/MM/YY format"},
    {5, "Format dates in YY/MM/DD format"},
    {6, "Enter/Select the the program data path"},
    {8, "Press this button when you are done with this item."},
    {9, "Exits without saving changes made to the item"},
    {10, "Select the desired date"},
    {11, "Select a printer to use with the program"},
    {12, "Edit Printer Codes"},
    {13, "Page Setup Options"},
    {14, " Select Output Destination"},
    {16, "The file to be used for this already exists. Overwrite?"},
    {17, "You did not enter a filename that DOS can recognize."},
    {19, "The directory does not exist"},
    {20, "The filename you selected is reserved for use by the program"},
    {21, "Can't print! Some kind of problem exists."},
    {23, "Could not find printer list file"},
    {24, "Edit Screen Colors"},
    {25, "There are too many files to list"},
    {26, "You have entered an invalid drive or directory"},
    {27, "You have entered an invalid file name"},
    {28, "You have entered an invalid directory"},
    {30, "About the User Interface"},
    {48, "Press RETURN to remove changes and quit."},
    {49, "BE CAREFUL WHEN CHANGING THESE ITEMS!"},
    {50, "There is not enough memory available."},
    {51, "Press RETURN to delete this item."},
    {52, "This Field Cannot Be Empty!"},
    {53, "The number you entered must be between the numbers shown"},
    {54, "The start date selected is later than the end date."},
    {55, "Select a file"},
    {56, "Select desired data directory"},
    {57, "Change working directory"},
    {58, "Select Active Sites From Master List"},
    {59, "Select Site From Master List"},
    {60, "Edit Sites Dialog Box"},
    {61, "Edit Site Data"},
    {62, "Select Active Satellites From Master List"},
    {63, "Select Satellite From Master List"},
    {64, "Edit Satellites Dialog Box"},
    {65, "Edit Satellite Data"},
    {66, "Set Track Time and Interval"},
    {67, "Text Tracking Mode"},
    {72, "Predicted pass point display window"},
    {73, "Mutual visibility pass scan window"},
    {74, "Edit Graphics Colors"},
    {75, "System Configuration"},
    {76, "OrbWatch Version 3.0"},
    {78, "New, Open, Save, Save As, Import, Exit"},
    {79, "Satellites, Sites, Colors"},
    {80, "Graphics Track, Text Track, Pass Scan"},
    {81, "Config, Select Printer, Page Setup, Printer Codes"},
    {82, "Create new parameter set with defaults"},
    {83, "Open an existing parameter set"},
    {84, " Save current parameter set"},
    {85, "Save current parameter set as a new file"},
    {86, "Import satellite and site data"},
    {87, "Import satellite data"},
    {88, "Import satellite data from NORAD two-line element files"},
    {89, "Import satellite data from AMSAT format element files"},
    {90, "Import satellite data from ORBWATCH files"},
    {108, "Import satellite data from OMM element files"},
    {109, "Update satellite data from sources on the Internet"},
    {110, "Element sources to update satellite data from"},
    {91, "Imports site data from other sources"},
    {92, "Import site data from ORBWATCH files"},
    {93, "Exit OrbWatch"},
    {94, "Edit satellite data"},
    {95, "Edit site data"},
    {96, "Edit graphics colors"},
    {97, "Edit text colors"},
    {98, "Edit program parameters"},
    {99, "Graphics track mode"},
    {100, "Text track mode"},
    {101, "Mutual visibility scan mode"},
    {102, "Config system parameters"},
    {103, "Page setup"},
    {104, "Select printer driver"},
    {105, "Edit printer codes"},
    {107, "Radio and rotator control during tracking"},
};

// Padded widths: 56 for all, but context 21 is padded to 55 (context 20 is
// longer than 56 and stays as it is).
size_t PaddedWidth(uint16_t ctx) { return ctx == 21 ? 55 : 56; }

}  // namespace

const char* RawHintText(uint16_t helpCtx) {
  for (const THint& h : kHints)
    if (h.ctx == helpCtx) return h.text;
  return nullptr;
}

std::string HintText(uint16_t helpCtx) {
  const char* raw = RawHintText(helpCtx);
  if (!raw) return {};
  std::string s = raw;
  size_t w = PaddedWidth(helpCtx);
  if (s.size() < w) s.append(w - s.size(), ' ');
  return s;
}
