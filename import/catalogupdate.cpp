/*
 * Downloads one element source and merges the reply into the catalog, with the source's name as
 * the group. Web pages and blank replies are turned away before ImportIntoCatalog sees them, and
 * each early return leaves the merge counts at zero. After a failed transfer the step keeps its
 * default, Download, and the cause stands in the download error.
 */
#include "import/catalogupdate.h"

#include <algorithm>

#include "common/text/text.h"

namespace {

bool Blank(std::string_view t) { return t.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

TCatalogUpdateOutcome UpdateCatalogFromSource(const TElementSource& source, TCatalog& catalog,
                                              TImportProgress& progress, net::TDownloadOptions options,
                                              std::int64_t now) {
  TCatalogUpdateOutcome out;
  // Only ever raises the caller's cap: anything below 512 MiB becomes 512 MiB, a larger one stays.
  options.maxBytes = std::max(options.maxBytes, kMaxCatalogDownload);
  if (!options.progress) {
    options.progress = [&progress, shown = std::int64_t(-1)](std::int64_t received, std::int64_t) mutable {
      if (received != shown && progress.ShowsStatus()) {
        progress.SetStatusLine("Received " + IntText(static_cast<long>(received)) + " bytes", 4);
        shown = received;
      }
      return !progress.EscPressed();
    };
  }
  progress.SetStatusLine("Downloading " + source.name, 3);
  net::TDownloadResult got = net::Download(source.url, options);
  out.update.httpStatus = got.httpStatus;
  out.update.downloadError = got.error;
  if (!got.Ok()) return out;
  if (LooksLikeWebPage(got.body)) {
    out.update.step = TUpdateStep::WebPage;
    return out;
  }
  if (Blank(got.body)) {
    out.update.step = TUpdateStep::Empty;
    return out;
  }
  // A reply with no usable set in it changes nothing: the catalog takes
  // only sets it can hold, one by one.
  out.result = ImportIntoCatalog(got.body, catalog, source.name, now);
  // Kept sets count as success too: added 0, replaced 0, kept 40 still gives Downloaded.
  const bool any = out.result.added + out.result.replaced + out.result.kept > 0;
  out.update.step = out.result.isElementText && any ? TUpdateStep::Downloaded : TUpdateStep::NoSets;
  return out;
}
