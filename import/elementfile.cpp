#include "import/elementfile.h"

#include "import/markuppage.h"
#include "import/satmerge.h"

TImportResult ImportElementFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress,
                                TReadElementSet readSet, bool matchCatalog) {
  TLineSource in;
  if (int rc = in.Open(fileName); rc != 0) return OpenFailed(rc);
  // A web page is refused before anything is merged; the look over it
  // reads the file, the import then goes over what was read.
  if (IsMarkupPage(in)) return MarkupRefused();
  if (int rc = in.Rewind(); rc != 0) return OpenFailed(rc);
  TImportLoop loop(progress);
  TSatMerger merger(list, progress);
  do {
    TSatElements set;
    TPublishedSet published;
    bool hasPublished = false;
    bool read = readSet(in, set, &published, &hasPublished);
    bool begun = in.TakeEntryBegun();
    if (read) {
      loop.Read(set.Name.View());
      // The merge gives the satellite the published set, or takes away
      // the old one's.
      loop.Merged(merger.MergeElements(set, matchCatalog, hasPublished ? &published : nullptr));
    } else if (begun) {
      loop.Skipped();
    }
  } while (loop.GoOn(in.Eof()));
  in.Close();
  return loop.Finish(list.Count() >= kListLimit);
}
