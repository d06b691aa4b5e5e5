/*
 * Turns comma-separated lines into sites and merges them one by one into the caller's list. A line
 * becomes an entry with its angles in radians, and that entry must pass the site check before the
 * merger sees it. The loop object is told how every non-blank line fared and builds the final
 * result from that.
 */
#include "import/sitefile.h"

#include "common/numberfield.h"
#include "common/text/text.h"
#include "import/entryname.h"
#include "import/linesource.h"
#include "orbit/numeric.h"

namespace {

bool ParseDegrees(std::string_view text, double& radians) {
  // Inner spaces go too, so "- 12.5" is read as "-12.5".
  std::string digits = RemoveSpaces(text);
  if (digits.empty()) return false;
  auto v = ParseReal(digits);
  if (!v) return false;
  radians = *v * kDegToRad;
  return true;
}

}  // namespace

bool ReadSiteLine(const std::string& line, TSiteEntry& entry) {
  // The name ends at the first comma, so it cannot hold one itself: "A, B, 10, 20" fails because
  // "B" is no latitude.
  std::size_t first = line.find(',');
  if (first == std::string::npos) return false;
  std::size_t second = line.find(',', first + 1);
  if (second == std::string::npos) return false;
  TSiteEntry e;
  e.name = TrimRight(NameWithoutControls(std::string_view(line).substr(0, first)));
  if (e.name.size() > 30) e.name.resize(30);
  double latitude = 0, longitude = 0;
  // A further comma leaves the longitude unconvertible.
  if (!ParseDegrees(std::string_view(line).substr(first + 1, second - first - 1), latitude) ||
      !ParseDegrees(std::string_view(line).substr(second + 1), longitude))
    return false;
  e.latitude = ClampLatitude(latitude);
  e.longitude = NormAngleSigned(longitude);
  if (!UsableSite(e)) return false;
  // Assigned last, so a rejected line leaves the caller's entry untouched.
  entry = e;
  return true;
}

TImportResult ImportSiteFile(const std::string& fileName, TSiteCollection& list, TImportProgress& progress) {
  TLineSource in;
  if (int rc = in.Open(fileName); rc != 0) return OpenFailed(rc);
  // Status line 4 stays empty in this run.
  TImportLoop loop(progress, false);
  TSiteMerger merger(list, progress);
  do {
    TSiteEntry entry;
    std::string line = in.Read();
    if (ReadSiteLine(line, entry)) {
      loop.Read(entry.name);
      loop.Merged(merger.Merge(entry));
    } else if (line.find_first_not_of(' ') != std::string::npos) {
      loop.Skipped();
    }
  } while (loop.GoOn(in.Eof()));
  in.Close();
  return loop.Finish(list.Count() >= kListLimit);
}
