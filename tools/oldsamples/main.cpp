// oldsamples <samples folder>: in the current directory, writes objects.dat
// and observer.dat in the layout of the program's versions 1.x and 2.x, so
// the importers of those files can be tried. The satellites are taken from
// the sample element file (tle.txt) with a frequency each; the sites are
// places the sample site file does not hold, so an import adds them.
// Exit code 0 when both files were written.
#include <cstdio>
#include <string>

#include "import/import.h"
#include "orbit/numeric.h"
#include "platform/dos/path.h"
#include "platform/tv/bufstream.h"

namespace {

struct TSampleSat {
  const char* name;
  double freq;  // MHz, the downlink the earlier versions kept
};

constexpr TSampleSat kSats[] = {
    {"ISS (ZARYA)", 145.800},
    {"NOAA 19", 137.100},
    {"AO-07", 145.975},
    {"SO-50", 436.795},
};

struct TSampleSite {
  const char* name;
  double latitude, longitude;  // degrees, north and east positive
  double metres, minElevation;
};

constexpr TSampleSite kSites[] = {
    {"Dayton", 39.7589, -84.1916, 240, 5},
    {"Cape Town", -33.9249, 18.4241, 15, 0},
    {"Reykjavik", 64.1466, -21.9426, 20, 3},
};

bool Close(tv::TBufStream& out, const char* file) {
  out.Flush();
  if (out.status != tv::stOk) {
    std::fprintf(stderr, "oldsamples: cannot write %s\n", file);
    return false;
  }
  std::printf("oldsamples: wrote %s\n", file);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: oldsamples <samples folder>\n");
    return 2;
  }
  std::string samples = dos::DosPathOf(argv[1]);
  if (samples.empty()) samples = argv[1];
  if (samples.back() != '\\' && samples.back() != '/') samples += '\\';

  TSatCollection sats(kListLimit, 10);
  TQuietProgress quiet;
  if (TImportResult r = ImportTwoLineFile(samples + kTwoLineFileName, sats, quiet); r.openError != 0) {
    std::fprintf(stderr, "oldsamples: cannot read %s (error %d)\n", kTwoLineFileName, r.openError);
    return 1;
  }

  bool ok = true;
  {
    tv::TBufStream out(kOldSatFileName, tv::stCreate, 4096);
    for (const TSampleSat& s : kSats) {
      const TSatellite* sat = sats.FindName(s.name);
      if (sat == nullptr) {
        std::fprintf(stderr, "oldsamples: %s is not in %s\n", s.name, kTwoLineFileName);
        return 1;
      }
      WriteOldSatRecord(out, sat->elements, s.freq);
    }
    ok = Close(out, kOldSatFileName) && ok;
  }
  {
    tv::TBufStream out(kOldSiteFileName, tv::stCreate, 4096);
    for (const TSampleSite& s : kSites)
      WriteOldSiteRecord(out, {s.name, s.latitude * kDegToRad, s.longitude * kDegToRad, s.metres / 1000,
                               s.minElevation * kDegToRad});
    ok = Close(out, kOldSiteFileName) && ok;
  }
  return ok ? 0 : 1;
}
