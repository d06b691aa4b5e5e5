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
    if (readSet(in, set)) {
      loop.Read(set.Name.Str());
      loop.Merged(merger.MergeElements(set, matchCatalog));
    }
  } while (loop.GoOn(in.Eof()));
  in.Close();
  return loop.Finish(list.Count() >= kMaxSatellites);
}
