#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/importrun.h"
#include "import/transmitterimport.h"
#include "platform/net/download.h"
#include "store/elementsources.h"
#include "store/satcollection.h"

// Updating the satellite list from an element source on the Internet. A
// reply is imported only when the download succeeded and its content reads
// as element sets of the source's form; it is then kept in kElementsFolder
// (replaced whole, never half written) and imported from there as the file
// imports do. Any failure leaves the list exactly as it was.
inline constexpr const char* kElementsFolder = "elements";

enum class TUpdateStep {
  Downloaded,  // imported (see result)
  Download,    // the transfer failed (see download error)
  WebPage,     // the reply is an HTML page
  Empty,
  NoSets,      // the reply holds nothing that reads as an element set
  NoTransmitters,  // a transmitter source's reply is no whole list of records
  Save,        // the download could not be kept (see dosError)
};

struct TUpdateOutcome {
  TUpdateStep step = TUpdateStep::Download;
  net::TDownloadError downloadError = net::TDownloadError::None;
  long httpStatus = 0;
  int dosError = 0;
  std::string savedFile;  // DOS path of the kept download
  TImportResult result;   // the import, when there was one
  TTransmitterImport transmitters;  // a transmitter source's import
  bool Imported() const { return step == TUpdateStep::Downloaded; }
  bool Cancelled() const {
    return result.cancelled || (step == TUpdateStep::Download && downloadError == net::TDownloadError::Cancelled);
  }
};

// True for text that begins as an HTML page does.
bool LooksLikeWebPage(std::string_view body);

// The file a source's downloads are kept in: its name in lower case with
// anything but letters and digits as "_", the extension by what arrived.
std::string ElementFileName(const TElementSource& source, std::string_view body);

// Downloads the source with `options` and imports it; a transmitter
// source's records go into the program's transmitter table (the list is
// not touched).
// Downloads the source with `options` (whose progress, when unset, shows
// the bytes received on status line 4 and cancels on Esc) and imports it.
TUpdateOutcome UpdateFromSource(const TElementSource& source, TSatCollection& list, TImportProgress& progress,
                                net::TDownloadOptions options);

// The options of orbwatch.ini: its timeouts, the usual size cap.
net::TDownloadOptions DownloadOptions(const TExtSettings& settings);

// The message of a failed update: the source's name, then the cause.
std::vector<std::string> UpdateFailureLines(const TElementSource& source, const TUpdateOutcome& outcome);
// The cause alone, as the message's second line gives it.
std::string UpdateFailureCause(const TUpdateOutcome& outcome);

// Status line 1 of the update of a source.
std::string UpdatingLine(const std::string& sourceName);

// The closing list of an update of several sources: one line a source,
// "name: what became of it", in the sources' order; sources not tried
// (after a cancel) say so.
std::vector<std::string> UpdateSummaryLines(const std::vector<TElementSource>& sources,
                                            const std::vector<TUpdateOutcome>& outcomes);
