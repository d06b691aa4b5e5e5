#include "app/first_start.h"

#include <filesystem>

#include "import/import.h"
#include "import/transmitterimport.h"
#include "platform/dos/path.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "radio/radio_settings.h"
#include "radio/transmitter_choice.h"
#include "store/paramchanges.h"
#include "store/store.h"
#include "store/transmitter.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSeedSettings = "seed.prm";
constexpr const char* kSampleTransmitters = "transmitters.json";

// Adds one line for either outcome; only a file that could not be opened counts as failed, so an
// import of 0 records still returns true.
bool Imported(TSeedResult& out, const char* what, const std::string& file, const TImportResult& r) {
  if (r.openError != 0) {
    out.lines.push_back("cannot read " + file + " (error " + std::to_string(r.openError) + ")");
    return false;
  }
  out.lines.push_back(std::to_string(r.added + r.updated) + " " + what + " from " + file);
  return true;
}

// The sample files go in beside the database for the importers to be tried
// on; seed.prm only feeds the first DEFAULT.PRM.
void CopySamples(TSeedResult& out, const fs::path& samples) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(samples, ec)) {
    const fs::path name = e.path().filename();
    if (name == kSeedSettings || !e.is_regular_file()) continue;
    std::error_code copyError;
    // copy_file also returns false when it skips an existing file, so the error code has to tell a
    // skip from a failure.
    if (!fs::copy_file(e.path(), name, fs::copy_options::skip_existing, copyError) && copyError) {
      out.lines.push_back("cannot copy " + name.string() + ": " + copyError.message());
      out.ok = false;
    }
  }
}

}  // namespace

// One file is enough to make the folder used, so a seeding that wrote only some of them is not
// repeated at the next start.
bool IsFreshDataFolder(const std::string& folder) {
  std::error_code ec;
  for (const char* f : {kSatFileName, kSiteFileName, kDefaultParamFile, kSystemSettingsFile})
    if (fs::exists(fs::path(folder) / f, ec)) return false;
  return true;
}

TSeedResult SeedDataFolder(const std::string& samplesDir, const std::string& mapPath) {
  TSeedResult out;
  if (!IsFreshDataFolder(".")) return out;
  out.seeded = true;
  CopySamples(out, samplesDir);

  // The importers take DOS paths; the folder arrives as a host path.
  std::string samples = dos::DosPathOf(samplesDir);
  if (samples.empty()) samples = samplesDir;
  if (samples.back() != '\\' && samples.back() != '/') samples += '\\';

  RegisterSatelliteTypes();
  RegisterSiteTypes();
  TSatCollection& sats = NewMasterSats();
  TSiteCollection& sites = NewMasterSites();
  TQuietProgress quiet;
  bool ok = Imported(out, "satellites", samples + "tle.txt", ImportTwoLineFile(samples + "tle.txt", sats, quiet));
  ok = Imported(out, "sites", samples + "sites.txt", ImportSiteFile(samples + "sites.txt", sites, quiet)) &&
       ok;
  // The samples' transmitters, and the first of each satellite chosen, so
  // the radio has frequencies, modes and tones from the first start.
  ReadExtSettings();
  ResetTransmitters();
  {
    const std::string file = samples + kSampleTransmitters;
    const TTransmitterImport trx = ImportTransmitterFile(file, Transmitters());
    if (trx.Ok()) {
      out.lines.push_back(std::to_string(trx.records) + " transmitters from " + file);
      ChooseMissingTransmitters(sats, Transmitters(), ReadRadioSettings(*ExtSettings).tuning, *ExtSettings);
    } else {
      out.lines.push_back("cannot read " + file);
      ok = false;
    }
  }
  if (int rc = WriteSatFile(kSatFileName); rc != 0) {
    out.lines.push_back(std::string("cannot write ") + kSatFileName + " (" + std::to_string(rc) + ")");
    ok = false;
  }
  if (int rc = WriteSiteFile(kSiteFileName); rc != 0) {
    out.lines.push_back(std::string("cannot write ") + kSiteFileName + " (" + std::to_string(rc) + ")");
    ok = false;
  }
  NewParams(Params);
  ReadParamFile(Params, samples + kSeedSettings);
  if (!mapPath.empty()) SetMapPath(mapPath);
  if (!WriteParamFile(Params, kDefaultParamFile)) {
    out.lines.push_back(std::string("cannot write ") + kDefaultParamFile);
    ok = false;
  }
  // The sample sets are NORAD mean sets: the model made for them.
  StoreOrbitModel(TOrbitModel::Sgp4);
  if (int rc = WriteExtSettings(); rc != 0) {
    out.lines.push_back(std::string("cannot write ") + kExtSettingsFile + " (" + std::to_string(rc) + ")");
    ok = false;
  }
  // The lists were only the seed's; the program loads its own.
  MasterSatList.reset();
  MasterSiteList.reset();
  out.ok = out.ok && ok;
  return out;
}
