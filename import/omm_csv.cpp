#include <iterator>
#include "import/ommset.h"

namespace {

// One row, the cells of RFC 4180: commas apart, double quotes around cells
// that hold commas, quotes or line breaks, a quote inside written twice.
// `at` moves past the row; false when a quoted cell never closes.
bool Row(std::string_view text, std::size_t& at, std::vector<std::string>& cells) {
  cells.clear();
  std::string cell;
  bool quoted = false;
  while (at < text.size()) {
    char c = text[at++];
    if (quoted) {
      if (c != '"') cell += c;
      else if (at < text.size() && text[at] == '"') cell += '"', ++at;
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.push_back(std::move(cell));
      cell.clear();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && at < text.size() && text[at] == '\n') ++at;
      break;
    } else {
      cell += c;
    }
  }
  if (quoted) return false;
  cells.push_back(std::move(cell));
  return true;
}

bool BlankRow(const std::vector<std::string>& cells) { return cells.size() == 1 && cells[0].empty(); }

}  // namespace

bool ReadOmmCsv(std::string_view text, std::vector<TOmmFields>& records) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t at = 0;
  std::vector<std::string> header;
  while (at < text.size() && Row(text, at, header) && BlankRow(header)) {
  }
  bool named = false;
  for (const std::string& h : header) named = named || h == "NORAD_CAT_ID";
  if (!named) return false;
  std::vector<TOmmFields> found;
  std::vector<std::string> cells;
  while (at < text.size()) {
    if (!Row(text, at, cells)) {
      // The last row ran into the end inside quotes: the body was cut.
      found.emplace_back();
      break;
    }
    if (BlankRow(cells)) continue;
    TOmmFields fields;
    // A row with other than the header's count of cells is no set of this
    // table: its values would land under the wrong names.
    if (cells.size() == header.size())
      for (std::size_t i = 0; i < cells.size(); ++i) fields.emplace_back(header[i], cells[i]);
    found.push_back(std::move(fields));
  }
  records.insert(records.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  return true;
}
