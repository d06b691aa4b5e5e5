#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/arguments.h"

// Rows of named values written as CSV (a heading line, then one line per
// row) or as JSON (an object holding the header fields and an array of row
// objects). Numbers keep every digit that tells two doubles apart; texts are
// in the PC character set and written as UTF-8 without control characters.
struct TCell {
  enum class TKind { Text, Number, Flag, Null } kind = TKind::Null;
  std::string text;
  double number = 0;
  bool flag = false;

  static TCell Of(const std::string& s) { return {TKind::Text, s, 0, false}; }
  static TCell Of(double v) { return {TKind::Number, {}, v, false}; }
  static TCell Flag(bool b) { return {TKind::Flag, {}, 0, b}; }
  static TCell None() { return {}; }
};

struct TTable {
  std::vector<std::pair<std::string, TCell>> header;  // JSON only: fields beside the rows
  std::string rowsName;                               // the JSON array's name
  std::vector<std::string> columns;
  std::vector<std::vector<TCell>> rows;
  // Columns whose names say no unit, with theirs ("deg", "mhz"): each is
  // written again at the end of the row as "<name>_<unit>". The names
  // scripts know stay as they are, and the unit is in the heading too.
  std::vector<std::pair<std::string, std::string>> units;
};

// The shortest text that reads back as the same double.
std::string FullPrecision(double v);

void WriteTable(std::ostream& out, const TTable& table, TFormat format);

// The same a row at a time, for output that is never held whole: the
// heading (table's header and columns; its rows are not looked at) at once,
// each row as it comes, the close with End.
class TTableWriter {
public:
  TTableWriter(std::ostream& out, const TTable& table, TFormat format);
  void Row(const std::vector<TCell>& row);
  void End();

private:
  std::ostream& out_;
  const TTable& table_;
  TFormat format_;
  std::vector<std::string> columns_;  // the table's, then the unit-named ones
  std::vector<size_t> sources_;       // of each unit-named one: its column
  std::size_t rows_ = 0;
};
