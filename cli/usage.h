#pragma once

#include <string>
#include <vector>

// The options of the program and of its commands, once: `--help` and the
// man page's option list are both made from this table.
struct TOptionDoc {
  const char* section;   // "" for the program's own, else "passes", "ephemeris" or "both"
  const char* spelling;  // as typed, with its value: "--sats NAME,..."
  const char* text;      // what it does, in a sentence or two
};

const std::vector<TOptionDoc>& OptionDocs();

// The --help text of the program named program.
std::string UsageText(const std::string& program);

// The option list in roff for the man page: one .TP paragraph an option,
// under a subheading for each command.
std::string ManOptionList();
