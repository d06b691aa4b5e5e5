#include "import/ommfile.h"

#include <vector>

#include "import/markuppage.h"
#include "import/ommset.h"
#include "import/satmerge.h"
#include "platform/dos/doserror.h"
#include "platform/dos/file.h"

int ReadOmmFile(const std::string& fileName, std::string& text) {
  dos::TFile file;
  if (int rc = file.Open(fileName, dos::TOpenMode::kRead); rc != 0) return rc;
  std::int64_t size = 0;
  if (int rc = file.Size(size); rc != 0) return rc;
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxOmmFileBytes) return dos::kNotEnoughMemory;
  text.assign(static_cast<std::size_t>(size), '\0');
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t got = 0;
    if (int rc = file.Read(text.data() + at, text.size() - at, got); rc != 0) return rc;
    // A file that ends before its stated size is no error: the text is cut to the bytes that came.
    if (got == 0) break;
    at += got;
  }
  text.resize(at);
  return file.Close();
}

TImportResult ImportOmmText(std::string_view text, TSatCollection& list, TImportProgress& progress,
                            bool* isMessage) {
  std::vector<TOmmSet> sets;
  int incomplete = 0;
  TOmmRefusal refusal = TOmmRefusal::None;
  bool message = ReadOmmText(text, sets, &incomplete, &refusal);
  if (isMessage != nullptr) *isMessage = message;
  if (!message) {
    // Refused whole: the closing box says why, not that nothing was added.
    TImportResult refused;
    refused.markupPage = refusal == TOmmRefusal::WebPage;
    refused.declarations = refusal == TOmmRefusal::Declarations;
    refused.noMessage = refusal == TOmmRefusal::NoMessage;
    return refused;
  }
  // A name holding a tag is what a web page gives, as in a two-line file:
  // the whole text is refused, rather than tags becoming names.
  for (const TOmmSet& s : sets)
    if (HoldsMarkup(s.OBJECT_NAME)) return MarkupRefused();
  TImportLoop loop(progress);
  TSatMerger merger(list, progress);
  // Records that lacked a field the orbit needs count as passed over.
  for (int i = 0; i < incomplete; ++i) loop.Skipped();
  std::size_t next = 0;
  do {
    if (next < sets.size()) {
      TSatElements e;
      if (OmmElements(sets[next], e)) {
        loop.Read(e.Name.View());
        TPublishedSet published = OmmPublished(sets[next]);
        loop.Merged(merger.MergeElements(e, true, &published));
      } else {
        loop.Skipped();
      }
      ++next;
    }
  } while (loop.GoOn(next >= sets.size()));
  return loop.Finish(list.Count() >= kListLimit);
}

TImportResult ImportOmmFile(const std::string& fileName, TSatCollection& list, TImportProgress& progress) {
  std::string text;
  if (int rc = ReadOmmFile(fileName, text); rc != 0) {
    TImportResult failed = OpenFailed(rc);
    // Over the size limit the file opened well: it is not one to read.
    if (rc == dos::kNotEnoughMemory) {
      failed.openError = 0;
      failed.tooLarge = true;
    }
    return failed;
  }
  return ImportOmmText(text, list, progress);
}
