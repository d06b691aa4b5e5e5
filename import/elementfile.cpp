#include "import/elementfile.h"

#include "import/satmerge.h"

TImportResult ImportElementFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress,
                                TReadElementSet readSet, bool matchCatalog) {
  TLineSource in;
  if (int rc = in.Open(fileName); rc != 0) return OpenFailed(rc);
  TImportLoop loop(progress);
  TSatMerger merger(list, progress);
  do {
    TSatElements set;
    bool read = readSet(in, set);
    bool begun = in.TakeEntryBegun();
    if (read) {
      loop.Read(set.Name.Str());
      loop.Merged(merger.MergeElements(set, matchCatalog));
    } else if (begun) {
      loop.Skipped();
    }
  } while (loop.GoOn(in.Eof()));
  in.Close();
  return loop.Finish(list.Count() >= kMaxSatellites);
}
