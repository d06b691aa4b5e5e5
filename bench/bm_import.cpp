// Importing large element files: every set is parsed and matched against a
// list at its limit.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/import.h"
#include "import/ommset.h"
#include "store/satcollection.h"

namespace {

// Modulo-10 check digit of a two-line element line: digits count at their value, a minus sign
// counts 1 and other characters 0, so "A-12" gives 1 + 1 + 2 = 4.
int Checksum(const std::string& line) {
  int sum = 0;
  for (char c : line) sum += c >= '0' && c <= '9' ? c - '0' : c == '-';
  return sum % 10;
}

// A two-line file of `sets` sets for 199 satellites: names repeat, and
// every third set carries a name of its own with a listed catalog number.
std::string TwoLineFile(int sets) {
  std::string text;
  char line[96];
  for (int i = 0; i < sets; ++i) {
    int sat = i % 199;
    // A set with i % 3 == 2 can be matched by catalog number alone: i = 2 is "OTHER NAME 2" with
    // number 20002, which FillList gives to SATELLITE 1002.
    text += (i % 3 == 2 ? "OTHER NAME " + std::to_string(i) : "SATELLITE " + std::to_string(1000 + sat)) + "\r\n";
    // The format is column-exact: it fills 68 columns, and the check digit becomes the 69th. For i
    // = 400 the satellite is 2 and the epoch field 26036.00002800, so repeats of a satellite carry
    // different epochs.
    std::snprintf(line, sizeof line, "1 %05dU 98067A   26%03d.%08d  .00016717  00000-0  10000-3 0  999", 20000 + sat,
                  1 + i % 365, i * 7 % 100000000);
    text += line + std::to_string(Checksum(line)) + "\r\n";
    // Also 68 columns before the check digit. The eccentricity has an implied decimal point, so
    // 6703 printed as 0006703 means 0.0006703. The two varying angles stay within 0 to 359.9
    // degrees.
    std::snprintf(line, sizeof line, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d", 20000 + sat, 51.6416,
                  (i % 3600) * 0.1, 6703, 130.536, (i % 3600) * 0.1, 15.49815308, i % 100000);
    text += line + std::to_string(Checksum(line)) + "\r\n";
  }
  return text;
}

// Owns a temporary directory holding the generated file; the destructor removes both.
class TImportBenchFile {
public:
  explicit TImportBenchFile(int sets) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char templ[] = "/tmp/owt_bm_import_XXXXXX";
    dir_ = mkdtemp(templ);
    path_ = dir_ + "/tle.txt";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything reads it.
    std::ofstream(path_, std::ios::binary) << TwoLineFile(sets);
  }
  ~TImportBenchFile() { std::filesystem::remove_all(dir_); }
  const std::string& Path() const { return path_; }

private:
  std::string dir_, path_;
};

// Fills the list to one below kListLimit. Names and numbers start at 1000 and 20000 as in
// TwoLineFile and OmmMessage; change them together, or the sets no longer match.
void FillList(TSatCollection& list) {
  TSatElements e = NewSatElements();
  for (int i = 0; i < kListLimit - 1; ++i) {
    e.Name = "SATELLITE " + std::to_string(1000 + i);
    e.Catalog = std::to_string(20000 + i);
    list.Insert(new TSatellite(e, 145.8, 435.1, false));
  }
}

void BM_ImportTle10k(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the file is written once.
  static TImportBenchFile file(10000);
  TQuietProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration imports into a freshly filled list, so no run sees the results of the one
    // before.
    TSatCollection list(200, 10);
    FillList(list);
    state.ResumeTiming();
    TImportResult r = ImportTwoLineFile(file.Path(), list, progress);
    if (r.read != 10000) state.SkipWithError("not every set was read");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ImportTle10k)->Unit(benchmark::kMillisecond);

// The same kind of sets as OMM messages: every encoding, 10000 sets.
std::string OmmMessage(TOmmFormat format, int sets) {
  // Same order as values below; the loops pair the two arrays by index, up to 12.
  const char* keys[] = {"OBJECT_NAME",       "EPOCH",        "MEAN_MOTION",  "ECCENTRICITY",
                        "INCLINATION",       "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY",
                        "NORAD_CAT_ID",      "REV_AT_EPOCH", "BSTAR",        "MEAN_MOTION_DOT"};
  std::string text = format == TOmmFormat::Xml ? "<?xml version=\"1.0\"?>\n<ndm>\n" : format == TOmmFormat::Json ? "[" : "";
  if (format == TOmmFormat::Csv) {
    for (const char* k : keys) text += std::string(text.empty() ? "" : ",") + k;
    text += "\n";
  }
  char day[32];
  for (int i = 0; i < sets; ++i) {
    int sat = i % 199;
    // Days stop at 28 so that every month is valid: i = 30 gives 2026-07-03T06:30.
    std::snprintf(day, sizeof day, "2026-%02d-%02dT%02d:%02d:00.123456", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
    const std::string values[] = {"SATELLITE " + std::to_string(1000 + sat), day, "15.49815308", "0.0006703",
                                  "51.6416", std::to_string((i % 3600) * 0.1), "130.536", "325.0288",
                                  std::to_string(20000 + sat), std::to_string(i % 100000), "0.0001", "0.00016717"};
    if (format == TOmmFormat::Xml) {
      text += "<omm><body><segment><data>";
      for (int k = 0; k < 12; ++k) text += std::string("<") + keys[k] + ">" + values[k] + "</" + keys[k] + ">";
      text += "</data></segment></body></omm>\n";
    } else if (format == TOmmFormat::Json) {
      text += i == 0 ? "{" : ",{";
      for (int k = 0; k < 12; ++k) text += std::string(k ? "," : "") + "\"" + keys[k] + "\":\"" + values[k] + "\"";
      text += "}";
    } else {
      for (int k = 0; k < 12; ++k) text += (k ? "," : "") + values[k];
      text += "\n";
    }
  }
  if (format == TOmmFormat::Xml) text += "</ndm>\n";
  if (format == TOmmFormat::Json) text += "]";
  return text;
}

void BM_ImportOmm10k(benchmark::State& state) {
  const TOmmFormat format = static_cast<TOmmFormat>(state.range(0));
  // Built before the timed loop and imported from memory, so neither generating the text nor file
  // access is measured.
  const std::string text = OmmMessage(format, 10000);
  TQuietProgress progress;
  for (auto _ : state) {
    state.PauseTiming();
    TSatCollection list(200, 10);
    FillList(list);
    state.ResumeTiming();
    TImportResult r = ImportOmmText(text, list, progress);
    if (r.read != 10000) state.SkipWithError("not every set was read");
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ImportOmm10k)
    ->Arg(static_cast<int>(TOmmFormat::Xml))
    ->Arg(static_cast<int>(TOmmFormat::Json))
    ->Arg(static_cast<int>(TOmmFormat::Csv))
    ->Unit(benchmark::kMillisecond);

}  // namespace
