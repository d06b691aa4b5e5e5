/*
 * Turns the script's text into installer state: command letters into parts, path lines into target
 * folders, whose defaults stand where no line sets them.
 */
#include "install/state.h"

bool PartOfLetter(char letter, TPart& part) {
  switch (letter) {
    case 'P': part = TPart::Program; return true;
    case 'D': part = TPart::Data; return true;
    case 'C': part = TPart::Documentation; return true;
    case 'G': part = TPart::Graphics; return true;
    default: return false;
  }
}

void ApplyPathLines(TInstallState& state) {
  std::string key, value;
  for (const std::string& line : state.script.lines) {
    if (!ParsePathLine(line, key, value)) continue;
    // A repeated key overwrites: PROGRAM=C:\A, then PROGRAM=C:\B, leaves C:\B.
    if (key == "PROGRAM") state.Path(TPart::Program) = value;
    else if (key == "DATA") state.Path(TPart::Data) = value;
    else if (key == "DOC") state.Path(TPart::Documentation) = value;
  }
}
