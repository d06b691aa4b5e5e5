/*
 * Writes a table of typed cells to a stream as CSV or JSON. WriteTable drives a TTableWriter: the
 * constructor emits all that precedes the rows, Row one record, and End the JSON closing brackets,
 * so the calls must come in that order. Both formats use one column order, the table's own columns
 * and then their unit-named copies. The writer keeps references to the stream and the table, so
 * both must outlive it.
 */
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
  // A field a,"b" comes out as "a,""b"""; one without commas, quotes or line breaks stays bare.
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

TTableWriter::TTableWriter(std::ostream& out, const TTable& table, TFormat format)
    : out_(out), table_(table), format_(format), columns_(table.columns) {
  // The unit-named columns after the others, each the value of its column.
  for (const auto& [name, unit] : table_.units)
    for (size_t i = 0; i < table_.columns.size(); ++i)
      if (table_.columns[i] == name) {
        // With "az" at index 2 and unit "deg", this adds az_deg and notes source 2; a unit for an
        // unknown column adds nothing.
        columns_.push_back(name + "_" + unit);
        sources_.push_back(i);
      }
  if (format_ == TFormat::Csv) {
    // Names go out without CsvField, so they must hold no comma, quote or line break.
    for (size_t i = 0; i < columns_.size(); ++i) out_ << (i ? "," : "") << columns_[i];
    out_ << '\n';
    return;
  }
  out_ << "{\n";
  for (const auto& [name, cell] : table_.header) out_ << "  " << JsonString(name) << ": " << Json(cell) << ",\n";
  out_ << "  " << JsonString(table_.rowsName) << ": [";
}

void TTableWriter::Row(const std::vector<TCell>& row) {
  static const TCell kNone;
  auto cellAt = [&](size_t i) -> const TCell& {
    const size_t from = i < table_.columns.size() ? i : sources_[i - table_.columns.size()];
    // A row shorter than the columns is filled up with Null cells, empty in CSV and null in JSON.
    return from < row.size() ? row[from] : kNone;
  };
  if (format_ == TFormat::Csv) {
    for (size_t i = 0; i < columns_.size(); ++i) out_ << (i ? "," : "") << Csv(cellAt(i));
    out_ << '\n';
    ++rows_;
    return;
  }
  // The comma goes before each row but the first, since the writer cannot know which row is the
  // last.
  out_ << (rows_ ? ",\n    {" : "\n    {");
  for (size_t i = 0; i < columns_.size(); ++i) out_ << (i ? ", " : "") << JsonString(columns_[i]) << ": " << Json(cellAt(i));
  out_ << "}";
  ++rows_;
}

void TTableWriter::End() {
  if (format_ == TFormat::Json) out_ << (rows_ == 0 ? "]\n}\n" : "\n  ]\n}\n");
}

void WriteTable(std::ostream& out, const TTable& table, TFormat format) {
  TTableWriter writer(out, table, format);
  for (const auto& row : table.rows) writer.Row(row);
  writer.End();
}
