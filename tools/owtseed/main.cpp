// owtseed <samples folder>: in the current directory, imports the sample
// element file (tle.txt) and site file (sites.txt) into a new database,
// writes msats.dat (with msats.ext, the published sets beside it) and
// msites.dat, writes DEFAULT.PRM from the defaults with seed.prm's settings
// over them, and chooses the SGP4/SDP4 model in orbwatch.ini, since the
// sample sets are NORAD mean sets. Exit code 0 when all was written.
#include <cstdio>
#include <string>

#include "import/import.h"
#include "platform/dos/path.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "store/store.h"

namespace {

bool Report(const char* what, const std::string& file, const TImportResult& r) {
  if (r.openError != 0) {
    std::fprintf(stderr, "owtseed: cannot read %s (error %d)\n", file.c_str(), r.openError);
    return false;
  }
  std::printf("owtseed: %d %s from %s\n", r.added + r.updated, what, file.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: owtseed <samples folder>\n");
    return 2;
  }
  // The importers take DOS paths; the folder arrives as a host path.
  std::string samples = dos::DosPathOf(argv[1]);
  if (samples.empty()) samples = argv[1];
  if (samples.back() != '\\' && samples.back() != '/') samples += '\\';

  RegisterSatelliteTypes();
  RegisterSiteTypes();
  MasterSatList = std::make_unique<TSatCollection>(kMaxSatellites, 10);
  MasterSiteList = std::make_unique<TSiteCollection>(kMaxSites, 10);

  TQuietProgress quiet;
  bool ok = Report("satellites", samples + "tle.txt", ImportTwoLineFile(samples + "tle.txt", *MasterSatList, quiet));
  ok = Report("sites", samples + "sites.txt", ImportSiteFile(samples + "sites.txt", *MasterSiteList, quiet)) && ok;

  if (int rc = WriteSatFile(kSatFileName); rc != 0) {
    std::fprintf(stderr, "owtseed: cannot write %s (%d)\n", kSatFileName, rc);
    ok = false;
  }
  if (int rc = WriteSiteFile(kSiteFileName); rc != 0) {
    std::fprintf(stderr, "owtseed: cannot write %s (%d)\n", kSiteFileName, rc);
    ok = false;
  }
  NewParams(Params);
  ReadParamFile(Params, samples + "seed.prm");
  if (!WriteParamFile(Params, kDefaultParamFile)) {
    std::fprintf(stderr, "owtseed: cannot write %s\n", kDefaultParamFile);
    ok = false;
  }
  ReadExtSettings();
  StoreOrbitModel(TOrbitModel::Sgp4);
  if (int rc = WriteExtSettings(); rc != 0) {
    std::fprintf(stderr, "owtseed: cannot write %s (%d)\n", kExtSettingsFile, rc);
    ok = false;
  }
  return ok ? 0 : 1;
}
