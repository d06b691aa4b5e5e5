/*
 * Turns the readable printer source into records, and records into the bytes of the list. The
 * parser takes one line at a time, opens a record at each bracketed name and fills the latest
 * record through member pointers. Size limits come from PrinterRecordFields, so they follow the
 * record layout. The first error ends the parse with a line number and no records.
 */
#include "tools/mkprinters/printersource.h"

#include <map>
#include <set>

namespace {

// Names match in capitals only: "esc" is not found here and ParseBytes then refuses it as a
// number.
const std::map<std::string, int>& ControlNames() {
  static const std::map<std::string, int> names = {
      {"NUL", 0},  {"SOH", 1},  {"STX", 2},  {"ETX", 3},  {"EOT", 4},  {"ENQ", 5},
      {"ACK", 6},  {"BEL", 7},  {"BS", 8},   {"HT", 9},   {"LF", 10},  {"VT", 11},
      {"FF", 12},  {"CR", 13},  {"SO", 14},  {"SI", 15},  {"DLE", 16}, {"DC1", 17},
      {"DC2", 18}, {"DC3", 19}, {"DC4", 20}, {"NAK", 21}, {"SYN", 22}, {"ETB", 23},
      {"CAN", 24}, {"EM", 25},  {"SUB", 26}, {"ESC", 27}, {"FS", 28},  {"GS", 29},
      {"RS", 30},  {"US", 31},  {"DEL", 127},
  };
  return names;
}

std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// Drops a "#" comment that is not inside double quotes.
std::string StripComment(std::string_view line) {
  // The quote state starts afresh on each line, so an unclosed quote cannot hide comments further
  // down.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return std::string(line.substr(0, i));
  }
  return std::string(line);
}

// Parses "ESC "(s10H" 12 SI" into bytes; false with a reason on error.
bool ParseBytes(std::string_view text, std::string& bytes, std::string& why) {
  // Each round takes one blank, quoted run or word: ESC "E" 15 gives the three bytes 27, 69, 15.
  // On failure `bytes` may already hold the part read so far.
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      const std::size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos) {
        why = "unclosed quote";
        return false;
      }
      if (end == i + 1) {
        why = "empty quotes";
        return false;
      }
      bytes.append(text.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    // A word also ends at a quote, so ESC"E" needs no blank between. The character at i is neither
    // blank nor quote, so the word has at least one character and the loop moves on.
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '"') ++end;
    const std::string word(text.substr(i, end - i));
    i = end;
    if (auto it = ControlNames().find(word); it != ControlNames().end()) {
      bytes.push_back(char(it->second));
      continue;
    }
    // The limit of three digits keeps stoi within range: 027 passes as 27, while 0027 is refused.
    if (word.find_first_not_of("0123456789") != std::string::npos || word.size() > 3) {
      why = "\"" + word + "\" is neither a control name nor a byte value";
      return false;
    }
    const int value = std::stoi(word);
    if (value > 255) {
      why = word + " is not a byte value";
      return false;
    }
    bytes.push_back(char(value));
  }
  return true;
}

// Gives a null member pointer for an unknown field. The model name is not in the table, so a "name
// = ..." line is refused.
std::string TPrinterRecord::*FieldNamed(const std::string& name) {
  static const std::map<std::string, std::string TPrinterRecord::*> fields = {
      {"init", &TPrinterRecord::init},
      {"reset", &TPrinterRecord::reset},
      {"normal-spacing", &TPrinterRecord::normalSpacing},
      {"narrow-spacing", &TPrinterRecord::narrowSpacing},
      {"normal-width", &TPrinterRecord::normalWidth},
      {"narrow-width", &TPrinterRecord::narrowWidth},
      {"bold-on", &TPrinterRecord::boldOn},
      {"bold-off", &TPrinterRecord::boldOff},
  };
  auto it = fields.find(name);
  return it == fields.end() ? nullptr : it->second;
}

// A member that the layout does not list has capacity 0, so any non-empty value for it is too
// long.
std::size_t CapacityOf(std::string TPrinterRecord::*member) {
  for (const TPrinterField& f : PrinterRecordFields())
    if (f.member == member) return f.capacity;
  return 0;
}

}  // namespace

TPrinterSourceResult ParsePrinterSource(std::string_view text) {
  TPrinterSourceResult result;
  std::set<std::string> names;
  // Holds the fields given for the current model only; it is cleared at each new name, while
  // `names` lasts for the whole source.
  std::set<std::string> seen;
  int lineNo = 0;
  // Captures lineNo by reference, so the message names the line being read. Records are dropped
  // first, so a refused source never hands back a partial list.
  auto fail = [&](const std::string& why) {
    result.records.clear();
    result.error = "line " + std::to_string(lineNo) + ": " + why;
    return result;
  };
  std::size_t at = 0;
  // With "a\nb" the lines start at 0 and 2, then `at` becomes 4, past the size of 3, and the loop
  // ends. Using <= means empty text still counts as one line.
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    ++lineNo;
    const std::string line = Trim(StripComment(text.substr(at, end - at)));
    at = end + 1;
    if (line.empty()) continue;
    if (line.front() == '[') {
      // A lone "[" fails here too, so the line has at least two characters when size() - 2 is
      // taken below.
      if (line.back() != ']') return fail("a model name must end with \"]\"");
      const std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
      if (name.empty()) return fail("empty model name");
      if (name.size() > CapacityOf(&TPrinterRecord::name))
        return fail("model name longer than " + std::to_string(CapacityOf(&TPrinterRecord::name)) +
                    " characters");
      if (!names.insert(name).second) return fail("model \"" + name + "\" named twice");
      result.records.push_back({});
      result.records.back().name = name;
      seen.clear();
      continue;
    }
    // Splits at the first "=", so a later one inside quotes belongs to the bytes.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return fail("expected \"field = bytes\"");
    if (result.records.empty()) return fail("a code before the first model name");
    const std::string field = Trim(std::string_view(line).substr(0, eq));
    auto member = FieldNamed(field);
    if (!member) return fail("unknown field \"" + field + "\"");
    if (!seen.insert(field).second) return fail("field \"" + field + "\" given twice");
    std::string bytes, why;
    if (!ParseBytes(std::string_view(line).substr(eq + 1), bytes, why)) return fail(why);
    // Tested on the decoded bytes, which catches a blank written in quotes as well as the number
    // 32.
    if (bytes.find(' ') != std::string::npos)
      return fail("a blank (32) cannot be stored in a code: the list pads with blanks");
    if (bytes.size() > CapacityOf(member))
      return fail("\"" + field + "\" holds at most " + std::to_string(CapacityOf(member)) + " bytes");
    result.records.back().*member = bytes;
  }
  if (result.records.empty()) {
    lineNo = 0;
    return fail("no printer models");
  }
  return result;
}

std::string BuildPrinterList(const std::vector<TPrinterRecord>& records) {
  std::string out;
  TPrinterRecordBytes bytes;
  for (const TPrinterRecord& r : records) {
    // One record that cannot be encoded discards the whole list, so the result never holds only
    // some of the records.
    if (!EncodePrinterRecord(r, bytes)) return {};
    out.append(bytes.begin(), bytes.end());
  }
  return out;
}
