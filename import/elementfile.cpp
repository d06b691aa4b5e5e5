#include "import/elementfile.h"

#include "import/satmerge.h"
#include "store/companion.h"

TImportResult ImportElementFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress,
                                TReadElementSet readSet, bool matchCatalog) {
  TLineSource in;
  if (int rc = in.Open(fileName); rc != 0) return OpenFailed(rc);
  TImportLoop loop(progress);
  TSatMerger merger(list, progress);
  do {
    TSatElements set;
    TPublishedSet published;
    bool hasPublished = false;
    bool read = readSet(in, set, &published, &hasPublished);
    bool begun = in.TakeEntryBegun();
    if (read) {
      loop.Read(set.Name.Str());
      loop.Merged(merger.MergeElements(set, matchCatalog));
      if (TSatellite* sat = merger.LastMerged()) {
        if (hasPublished) AttachPublished(*sat, published);
        else DetachPublished(*sat);
      }
    } else if (begun) {
      loop.Skipped();
    }
  } while (loop.GoOn(in.Eof()));
  in.Close();
  return loop.Finish(list.Count() >= kMaxSatellites);
}
