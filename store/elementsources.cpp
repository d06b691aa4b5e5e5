/*
 * Keeps the list of element sources as numbered settings lines and reads the download and age
 * limits with their defaults. ElementSources walks the keys up to the stored count and puts each
 * value through Parse, while SetElementSources writes the same keys and count, so both depend on
 * Key and on one text layout. The settings object comes from the caller, except in the
 * ElementAgeLimit without arguments, which uses the global one.
 */
#include "store/elementsources.h"

#include <algorithm>

namespace {

constexpr long kDefaultConnectTimeout = 10;
constexpr long kDefaultTimeout = 60;
constexpr long kDefaultAgeLimit = 14;
// More would be a damaged count, not a list anyone keeps.
constexpr long kMaxSources = 100;

std::string Key(long i) { return "SOURCE" + std::to_string(i); }

// Only the first two bars split the text, so a later bar stays in the address: "TLE|A|b|c" gives
// the name "A" and the address "b|c". The source may be partly filled when this returns false, so
// its content counts only after true.
bool Parse(const std::string& text, TElementSource& source) {
  std::size_t a = text.find('|');
  if (a == std::string::npos) return false;
  std::size_t b = text.find('|', a + 1);
  if (b == std::string::npos) return false;
  std::string form = text.substr(0, a);
  if (form == "OMM") source.format = TSourceFormat::Omm;
  else if (form == "TLE") source.format = TSourceFormat::TwoLine;
  else if (form == "TRX") source.format = TSourceFormat::Transmitters;
  else return false;
  source.name = text.substr(a + 1, b - a - 1);
  source.url = text.substr(b + 1);
  return !source.name.empty() && !source.url.empty();
}

// GetInt already gives the fallback for a missing or unreadable value; the test here adds zero and
// negative numbers.
long Positive(const TExtSettings& settings, const char* key, long fallback) {
  long v = settings.GetInt(key, fallback);
  return v >= 1 ? v : fallback;
}

}  // namespace

const std::vector<TElementSource>& PresetSources() {
  static const std::vector<TElementSource> presets = {
      {"Amateur radio", "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=xml", TSourceFormat::Omm},
      {"Space stations", "https://celestrak.org/NORAD/elements/gp.php?GROUP=stations&FORMAT=xml",
       TSourceFormat::Omm},
      {"Weather", "https://celestrak.org/NORAD/elements/gp.php?GROUP=weather&FORMAT=xml", TSourceFormat::Omm},
      {"GNSS", "https://celestrak.org/NORAD/elements/gp.php?GROUP=gnss&FORMAT=xml", TSourceFormat::Omm},
      {"Transmitters", "https://db.satnogs.org/api/transmitters/?format=json", TSourceFormat::Transmitters},
  };
  return presets;
}

const char* SourceFormatText(TSourceFormat format) {
  switch (format) {
    case TSourceFormat::Omm: return "OMM";
    case TSourceFormat::TwoLine: return "TLE";
    case TSourceFormat::Transmitters: return "TRX";
  }
  return "OMM";
}

std::vector<TElementSource> ElementSources(const TExtSettings& settings) {
  // The presence of the key decides, not its value: "SOURCES = 0" gives an empty list, not the
  // presets.
  if (!settings.Find("SOURCES")) return PresetSources();
  long n = settings.GetInt("SOURCES", 0);
  if (n > kMaxSources) n = kMaxSources;
  std::vector<TElementSource> out;
  for (long i = 1; i <= n; ++i) {
    TElementSource s;
    // A line we cannot read is left out, not guessed at.
    if (auto text = settings.Find(Key(i)); text && Parse(*text, s)) out.push_back(s);
  }
  return out;
}

void SetElementSources(TExtSettings& settings, const std::vector<TElementSource>& sources) {
  // The old count must be read before the new one replaces it, as it tells which lines are left
  // over: going from 5 sources to 3 removes SOURCE4 and SOURCE5.
  long old = settings.GetInt("SOURCES", 0);
  for (long i = static_cast<long>(sources.size()) + 1; i <= std::min(old, kMaxSources); ++i) settings.Remove(Key(i));
  settings.SetInt("SOURCES", static_cast<long>(sources.size()));
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const TElementSource& s = sources[i];
    settings.Set(Key(static_cast<long>(i) + 1), std::string(SourceFormatText(s.format)) + "|" + s.name + "|" + s.url);
  }
}

long NetConnectTimeout(const TExtSettings& settings) {
  return Positive(settings, "NET_CONNECT_TIMEOUT", kDefaultConnectTimeout);
}
long NetTimeout(const TExtSettings& settings) { return Positive(settings, "NET_TIMEOUT", kDefaultTimeout); }
long ElementAgeLimit() { return ExtSettings ? ElementAgeLimit(*ExtSettings) : kDefaultAgeLimit; }

long ElementAgeLimit(const TExtSettings& settings) { return Positive(settings, "ELEMENT_AGE_LIMIT", kDefaultAgeLimit); }
