#include "cli/table.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "cli/output_text.h"

std::string FullPrecision(double v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

namespace {

std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// s is UTF-8 without control characters (PcToUtf8 made it).
std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Csv(const TCell& c) {
  switch (c.kind) {
    case TCell::TKind::Text: return CsvField(PcToUtf8(c.text));
    case TCell::TKind::Number: return std::isfinite(c.number) ? FullPrecision(c.number) : "";
    case TCell::TKind::Flag: return c.flag ? "1" : "0";
    case TCell::TKind::Null: return "";
  }
  return "";
}

std::string Json(const TCell& c) {
  switch (c.kind) {
    case TCell::TKind::Text: return JsonString(PcToUtf8(c.text));
    case TCell::TKind::Number: return std::isfinite(c.number) ? FullPrecision(c.number) : "null";
    case TCell::TKind::Flag: return c.flag ? "true" : "false";
    case TCell::TKind::Null: return "null";
  }
  return "null";
}

}  // namespace

void WriteTable(std::ostream& out, const TTable& table, TFormat format) {
  // The unit-named columns after the others, each the value of its column.
  std::vector<std::string> columns = table.columns;
  std::vector<size_t> sources;
  for (const auto& [name, unit] : table.units)
    for (size_t i = 0; i < table.columns.size(); ++i)
      if (table.columns[i] == name) {
        columns.push_back(name + "_" + unit);
        sources.push_back(i);
      }
  auto cellAt = [&](const std::vector<TCell>& row, size_t i) -> const TCell& {
    static const TCell kNone;
    const size_t from = i < table.columns.size() ? i : sources[i - table.columns.size()];
    return from < row.size() ? row[from] : kNone;
  };
  if (format == TFormat::Csv) {
    for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i];
    out << '\n';
    for (const auto& row : table.rows) {
      for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << Csv(cellAt(row, i));
      out << '\n';
    }
    return;
  }
  out << "{\n";
  for (const auto& [name, cell] : table.header) out << "  " << JsonString(name) << ": " << Json(cell) << ",\n";
  out << "  " << JsonString(table.rowsName) << ": [";
  for (size_t r = 0; r < table.rows.size(); ++r) {
    out << (r ? ",\n    {" : "\n    {");
    for (size_t i = 0; i < columns.size(); ++i)
      out << (i ? ", " : "") << JsonString(columns[i]) << ": " << Json(cellAt(table.rows[r], i));
    out << "}";
  }
  out << (table.rows.empty() ? "]\n}\n" : "\n  ]\n}\n");
}
