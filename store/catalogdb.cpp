/*
 * Holds the one catalog of the process in a function-local static, along with how its load went.
 * MasterCatalog does not read the file itself, so LoadCatalog has to run before the stored sets
 * are there. Saving looks at the remembered load result, so that a file that failed to load is
 * moved aside before a new one takes its name.
 */
#include "store/catalogdb.h"

#include "platform/dos/doserror.h"
#include "platform/dos/file.h"
#include "platform/tv/stream.h"
#include "store/catalogfile.h"
#include "store/folderwrites.h"

namespace {

struct TCatalogHolder {
  TCatalog catalog;
  bool loaded = false;
  int result = 0;
  bool damagedFile = false;  // catalog.dat was refused and is still there
};

TCatalogHolder& Holder() {
  static TCatalogHolder holder;
  return holder;
}

}  // namespace

TCatalog& MasterCatalog() { return Holder().catalog; }

bool CatalogLoaded() { return Holder().loaded; }

int LoadCatalog() {
  TCatalogHolder& h = Holder();
  if (h.loaded) return h.result;
  // Set before reading, so a failed load is not tried again.
  h.loaded = true;
  int rc = ReadCatalogFile(kCatalogFileName, h.catalog);
  h.result = rc == tv::stInitError ? 0 : rc;
  h.damagedFile = rc != 0 && rc != tv::stInitError;
  return h.result;
}

int SaveCatalog(int* dosError) {
  TCatalogHolder& h = Holder();
  // With writes barred this returns 0 but leaves the catalog marked as modified, so a later call
  // can still write it.
  if (!h.catalog.Modified() || !FolderWritesAllowed) return 0;
  if (h.damagedFile) {
    // The refused file may still be worth something to its owner.
    dos::Erase(kDamagedCatalogFileName);
    // If the move fails, nothing is written and damagedFile stays set, so the next save tries
    // again. A file that has gone meanwhile needs no keeping.
    if (int rc = dos::Rename(kCatalogFileName, kDamagedCatalogFileName); rc != 0 && rc != dos::kFileNotFound) {
      if (dosError != nullptr) *dosError = rc;
      return tv::stWriteError;
    }
    h.damagedFile = false;
  }
  int rc = WriteCatalogFile(kCatalogFileName, h.catalog, dosError);
  if (rc == 0) h.catalog.MarkSaved();
  return rc;
}

std::string CatalogLoadMessage(int result) {
  if (result == kCatalogDamaged)
    return std::string(kCatalogFileName) + " is damaged and was not loaded; the next change to the catalog keeps it as " +
           kDamagedCatalogFileName;
  return std::string(kCatalogFileName) + " could not be read (" + std::to_string(result) + ")";
}

bool CatalogInUse() {
  return dos::FileExists(kCatalogFileName) || Holder().catalog.Count() > 0 || Holder().damagedFile;
}

void ResetCatalog() {
  TCatalogHolder& h = Holder();
  h.catalog.Assign({}, {});
  h.loaded = false;
  h.result = 0;
  h.damagedFile = false;
}
