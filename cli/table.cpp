#include "cli/table.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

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

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      // Names are PC character set bytes: anything beyond ASCII goes as an
      // escape so the output is valid UTF-8 whatever it holds.
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Csv(const TCell& c) {
  switch (c.kind) {
    case TCell::TKind::Text: return CsvField(c.text);
    case TCell::TKind::Number: return std::isfinite(c.number) ? FullPrecision(c.number) : "";
    case TCell::TKind::Flag: return c.flag ? "1" : "0";
    case TCell::TKind::Null: return "";
  }
  return "";
}

std::string Json(const TCell& c) {
  switch (c.kind) {
    case TCell::TKind::Text: return JsonString(c.text);
    case TCell::TKind::Number: return std::isfinite(c.number) ? FullPrecision(c.number) : "null";
    case TCell::TKind::Flag: return c.flag ? "true" : "false";
    case TCell::TKind::Null: return "null";
  }
  return "null";
}

}  // namespace

TTableWriter::TTableWriter(std::ostream& out, const TTable& table, TFormat format)
    : out_(out), table_(table), format_(format) {
  if (format_ == TFormat::Csv) {
    for (size_t i = 0; i < table_.columns.size(); ++i) out_ << (i ? "," : "") << table_.columns[i];
    out_ << '\n';
    return;
  }
  out_ << "{\n";
  for (const auto& [name, cell] : table_.header) out_ << "  " << JsonString(name) << ": " << Json(cell) << ",\n";
  out_ << "  " << JsonString(table_.rowsName) << ": [";
}

void TTableWriter::Row(const std::vector<TCell>& row) {
  if (format_ == TFormat::Csv) {
    for (size_t i = 0; i < row.size(); ++i) out_ << (i ? "," : "") << Csv(row[i]);
    out_ << '\n';
    ++rows_;
    return;
  }
  out_ << (rows_ ? ",\n    {" : "\n    {");
  for (size_t i = 0; i < table_.columns.size() && i < row.size(); ++i)
    out_ << (i ? ", " : "") << JsonString(table_.columns[i]) << ": " << Json(row[i]);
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
