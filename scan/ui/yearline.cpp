/*
 * Accepts a year only if the base class passes it and ValidYearField holds for it.
 */
#include "scan/ui/yearline.h"

#include "common/commands.h"
#include "common/messagebox.h"
#include "common/numberfield.h"
#include "scan/scantimes.h"

bool TScanYearLine::Valid(std::uint16_t command) {
  if (!TLongInputLine::Valid(command)) return false;
  // A cancelled dialog must close whatever the line holds, so the year is not checked here.
  if (command == tv::cmCancel || command == tv::cmValid) return true;
  auto value = ParseLong(data);
  if (value && ValidYearField(*value)) return true;
  Select();
  MessageBox(std::string("\x03") + kScanYearMessage, mfError | mfOKButton, hcNumberRange);
  SelectAll(true);
  return false;
}
