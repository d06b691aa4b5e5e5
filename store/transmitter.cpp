/*
 * Turns the JSON records of the transmitter database into TTransmitter values, keeps them in a
 * table by catalog number and stores that table as msats.trx. A single published record and the
 * stored file both pass the nesting check and then FromJson, so the same rules decide what is
 * usable. The record's own text travels along in published: Merge compares it and
 * WriteTransmitterFile writes it out. Transmitters() holds the program's table and reads the file
 * on first use.
 */
#include "store/transmitter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/dos/doserror.h"
#include "platform/dos/textfile.h"
#include "store/catalognumber.h"
#include "store/satellite.h"

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kFormat = "OrbWatch transmitters";
constexpr int kVersion = 1;
// Radio frequencies of satellites lie far below this; more is a damaged value.
constexpr double kMaxHz = 1e12;
// CTCSS tones lie in this range.
constexpr double kMinTone = 60, kMaxTone = 260;

std::string Text(const json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Both ends of the range are excluded, and a value outside it reads as 0, the same as a missing
// one.
double Hz(const json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  return std::isfinite(v) && v > 0 && v < kMaxHz ? v : 0;
}

bool Flag(const json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Builds the record in r and moves it to t at the very end, so t is untouched when the result is
// false.
bool FromJson(const json& o, TTransmitter& t) {
  if (!o.is_object()) return false;
  TTransmitter r;
  r.uuid = Text(o, "uuid");
  auto cat = o.find("norad_cat_id");
  if (r.uuid.empty() || cat == o.end() || !cat->is_number_integer()) return false;
  // Checked as long long before it is narrowed, since long may have 32 bits.
  const long long n = cat->get<long long>();
  if (n <= 0 || n > kMaxCatalog) return false;
  r.catalogNumber = static_cast<long>(n);
  r.description = Text(o, "description");
  r.type = Text(o, "type");
  r.mode = Text(o, "mode");
  r.status = Text(o, "status");
  r.alive = Flag(o, "alive", true);
  r.invert = Flag(o, "invert", false);
  r.uplinkLow = Hz(o, "uplink_low");
  r.uplinkHigh = Hz(o, "uplink_high");
  r.downlinkLow = Hz(o, "downlink_low");
  r.downlinkHigh = Hz(o, "downlink_high");
  // A high edge alone is taken as the frequency; one below the low edge is
  // no passband.
  if (r.uplinkLow == 0) std::swap(r.uplinkLow, r.uplinkHigh);
  if (r.downlinkLow == 0) std::swap(r.downlinkLow, r.downlinkHigh);
  // Equal edges are a single frequency: 145900000 to 145900000 keeps the low edge and gets 0 as
  // the high one, while 435100000 to 435200000 stays a passband.
  if (r.uplinkHigh <= r.uplinkLow) r.uplinkHigh = 0;
  if (r.downlinkHigh <= r.downlinkLow) r.downlinkHigh = 0;
  if (r.uplinkLow == 0 && r.downlinkLow == 0) return false;
  if (auto b = o.find("baud"); b != o.end() && b->is_number()) {
    const double v = b->get<double>();
    r.baud = std::isfinite(v) && v > 0 ? v : 0;
  }
  // dump() without an indent puts the whole value on one line and escapes line breaks inside
  // strings. The file's one record a line and the text comparison in Merge both depend on this.
  r.published = o.dump();
  t = std::move(r);
  return true;
}

// Looks for word in the text from span characters before at to span characters after it, cut at
// the ends of the text. The text is lowered but word is not, so word must be given in lower case.
bool Near(std::string_view text, std::size_t at, std::size_t span, std::string_view word) {
  const std::size_t from = at > span ? at - span : 0;
  const std::size_t to = std::min(text.size(), at + span);
  std::string lower;
  for (std::size_t i = from; i < to; ++i) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  return lower.find(word) != std::string::npos;
}

}  // namespace

bool TTransmitter::Active() const { return alive && (status.empty() || status == "active"); }

bool TTransmitter::Linear() const { return uplinkHigh > uplinkLow && downlinkHigh > downlinkLow && uplinkLow > 0; }

// Tries the numbers in the description from left to right and returns the first that lies in the
// tone range and has "Hz" behind it or a tone word close by. In "CTCSS 67" the number starts at
// index 6 and the window reaches back to 0, so "ctcss" is found and 67 returned. "145.825 MHz" is
// in range too, but without a tone word it is passed over.
double TTransmitter::Tone() const {
  const std::string_view d = description;
  for (std::size_t i = 0; i < d.size();) {
    // A number may not start inside a word or behind a point, so the 67 of "V67" is no candidate.
    if (!std::isdigit(static_cast<unsigned char>(d[i])) || (i > 0 && (std::isalnum(static_cast<unsigned char>(d[i - 1])) || d[i - 1] == '.'))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    double v = 0;
    while (j < d.size() && std::isdigit(static_cast<unsigned char>(d[j]))) v = v * 10 + (d[j++] - '0');
    // A point counts as decimal only with a digit behind it, so a full stop after "67" ends the
    // number. For "88.5" the loop adds 5 * 0.1 to 88.
    if (j + 1 < d.size() && d[j] == '.' && std::isdigit(static_cast<unsigned char>(d[j + 1]))) {
      double scale = 0.1;
      for (++j; j < d.size() && std::isdigit(static_cast<unsigned char>(d[j])); ++j, scale /= 10) v += (d[j] - '0') * scale;
    }
    std::size_t k = j;
    while (k < d.size() && d[k] == ' ') ++k;
    // substr does not throw here because k is at most d.size(). A letter after "Hz" means another
    // word.
    const bool hz = d.substr(k, 2) == "Hz" && (k + 2 == d.size() || !std::isalpha(static_cast<unsigned char>(d[k + 2])));
    if (v >= kMinTone && v <= kMaxTone && (hz || Near(d, i, 10, "ctcss") || Near(d, i, 8, "tone") || Near(d, i, 4, "pl ")))
      return v;
    i = j;
  }
  return 0;
}

// Counts brackets without building anything, so its own stack use does not grow with the text.
// Whether the brackets match is left to the parser. With maxDepth 1, "[[" fails at the second
// bracket.
bool NestsWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

bool ParseTransmitterRecord(std::string_view text, TTransmitter& out) {
  if (!NestsWithin(text, kMaxTransmitterNesting)) return false;
  // The last argument turns exceptions off: malformed text gives a discarded value instead.
  const json o = json::parse(text.begin(), text.end(), nullptr, false);
  return !o.is_discarded() && FromJson(o, out);
}

// The pointers lead into the table and end when Merge replaces this satellite's list or the table
// itself goes.
std::vector<const TTransmitter*> TTransmitterTable::Offered(long catalogNumber) const {
  std::vector<const TTransmitter*> out;
  auto it = bySat_.find(catalogNumber);
  if (it == bySat_.end()) return out;
  for (const TTransmitter& t : it->second)
    if (t.Active()) out.push_back(&t);
  for (const TTransmitter& t : it->second)
    if (!t.Active()) out.push_back(&t);
  return out;
}

const TTransmitter* TTransmitterTable::Find(long catalogNumber, std::string_view uuid) const {
  auto it = bySat_.find(catalogNumber);
  if (it == bySat_.end()) return nullptr;
  for (const TTransmitter& t : it->second)
    if (t.uuid == uuid) return &t;
  return nullptr;
}

// Groups the records by satellite first, so that a list is compared and replaced as a whole. A
// transmitter missing from the new records of its satellite thereby disappears.
int TTransmitterTable::Merge(const std::vector<TTransmitter>& records) {
  std::map<long, std::vector<TTransmitter>> fresh;
  for (const TTransmitter& t : records) {
    std::vector<TTransmitter>& list = fresh[t.catalogNumber];
    // A uuid given twice is one transmitter: the later record stands.
    auto same = std::find_if(list.begin(), list.end(), [&](const TTransmitter& o) { return o.uuid == t.uuid; });
    if (same != list.end()) *same = t;
    else list.push_back(t);
  }
  int changed = 0;
  for (auto& [cat, list] : fresh) {
    std::vector<TTransmitter>& old = bySat_[cat];
    // Order matters: the same two records swapped count as a change.
    const bool same = old.size() == list.size() &&
                      std::equal(old.begin(), old.end(), list.begin(),
                                 [](const TTransmitter& a, const TTransmitter& b) { return a.published == b.published; });
    if (!same) ++changed;
    old = std::move(list);
  }
  return changed;
}

std::size_t TTransmitterTable::Count() const {
  std::size_t n = 0;
  for (const auto& [cat, list] : bySat_) n += list.size();
  return n;
}

int ReadTransmitterFile(const std::string& fileName, TTransmitterTable& table) {
  // Emptied before anything can fail, so no error return leaves old records behind.
  table = TTransmitterTable();
  dos::TTextReader in;
  if (int rc = in.Open(fileName); rc != dos::kOk) return rc;
  std::string text, line;
  while (in.ReadLine(line)) text += line + "\n";
  // Tells a read error from the plain end of the file, since ReadLine ends the loop for both.
  const int status = in.Status();
  in.Close();
  if (status != 0) return status;
  if (!NestsWithin(text, kMaxTransmitterNesting)) return dos::kDiskReadError;
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || Text(doc, "format") != kFormat) return dos::kDiskReadError;
  auto sats = doc.find("satellites");
  if (sats == doc.end() || !sats->is_object()) return dos::kDiskReadError;
  std::vector<TTransmitter> records;
  for (const auto& [key, list] : sats->items()) {
    // A damaged entry costs itself only; the other satellites are still read.
    if (!list.is_array()) continue;
    for (const json& r : list) {
      TTransmitter t;
      // The key is the number the records were kept under; a record that
      // disagrees with it is not this satellite's.
      if (FromJson(r, t) && std::to_string(t.catalogNumber) == key) records.push_back(std::move(t));
    }
  }
  // Going through Merge applies the rule for repeated uuids to the file as well.
  table.Merge(records);
  return 0;
}

int WriteTransmitterFile(const std::string& fileName, const TTransmitterTable& table) {
  dos::TTextWriter out(dos::TLineEnd::kLf);
  if (int rc = out.CreateReplacing(fileName); rc != dos::kOk) return rc;
  // One record a line: the records stay as published, and the file reads
  // and compares by line.
  out.WriteLine(std::string("{\"format\": \"") + kFormat + "\", \"version\": " + std::to_string(kVersion) +
                ", \"satellites\": {");
  bool firstSat = true;
  for (const auto& [cat, list] : table.All()) {
    if (list.empty()) continue;
    // The comma leads instead of trailing, because empty lists are skipped and the last satellite
    // written is not known in advance.
    out.WriteLine(std::string(firstSat ? "" : ",") + "\"" + std::to_string(cat) + "\": [");
    firstSat = false;
    for (std::size_t i = 0; i < list.size(); ++i) out.WriteLine(list[i].published + (i + 1 < list.size() ? "," : ""));
    out.WriteLine("]");
  }
  out.WriteLine("}}");
  return out.Close();
}

namespace {
std::unique_ptr<TTransmitterTable> table;
}

TTransmitterTable& Transmitters() {
  // The status of the read is dropped on purpose of the contract: a missing file means an empty
  // table, and the file is not tried again until ResetTransmitters.
  if (!table) {
    table = std::make_unique<TTransmitterTable>();
    ReadTransmitterFile(kTransmitterFileName, *table);
  }
  return *table;
}

// References and pointers taken from the old table end here.
void ResetTransmitters() { table.reset(); }

int SaveTransmitters() { return WriteTransmitterFile(kTransmitterFileName, Transmitters()); }

// The published number goes first because the record's five characters cannot hold the larger
// ones.
long FullCatalogNumber(const TSatellite& sat) {
  if (const TPublishedSet* p = sat.Published(); p != nullptr && p->catalogNumber > 0)
    return static_cast<long>(p->catalogNumber);
  return CatalogNumber(sat.elements.Catalog.View()).value_or(0);
}
