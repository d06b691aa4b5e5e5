/*
 * Updates the satellite list or the transmitter table from an Internet source and words the
 * outcome. UpdateFromSource downloads, judges the reply by its content, keeps it under the
 * elements folder and only then imports it, so a reply that fails a check never reaches the list.
 * Its TUpdateOutcome records how far the run came, and the text functions at the end turn that
 * record into messages. They look at the step first and at the download error only when the step
 * is Download.
 */
#include "import/elementupdate.h"

#include <cctype>

#include "common/text/doserror.h"
#include "common/text/text.h"
#include "import/elementformats.h"
#include "import/linesource.h"
#include "import/ommfile.h"
#include "import/ommset.h"
#include "import/transmitterimport.h"
#include "import/twoline.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace {

std::string_view Stripped(std::string_view t) {
  // The UTF-8 byte order mark goes first, because isspace would not skip its bytes and the text
  // behind it would be missed.
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  return t;
}

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool BeginsNoCase(std::string_view t, std::string_view prefix) {
  if (t.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(t[i])) != prefix[i]) return false;
  return true;
}

std::string Extension(const TElementSource& source, std::string_view body) {
  if (source.format == TSourceFormat::TwoLine) return "tle";
  if (source.format == TSourceFormat::Transmitters) return "json";
  // An OMM source may answer in different encodings, so the content decides. Whatever is neither
  // JSON nor CSV gets "xml", even text that is no OMM at all; such a reply has yet to pass
  // HoldsOmmSets before it is saved.
  switch (DetectOmmFormat(body)) {
    case TOmmFormat::Json: return "json";
    case TOmmFormat::Csv: return "csv";
    default: return "xml";
  }
}

// Returns 0 or the DOS error of the first step that failed. Commit comes last, after a whole
// write, and its own error counts as a failure too.
int WriteWhole(const std::string& path, std::string_view body) {
  dos::TFile file;
  if (int rc = file.CreateReplacing(path); rc != 0) return rc;
  if (int rc = file.Write(body.data(), body.size()); rc != 0) return rc;
  return file.Commit();
}

// Whole two-line sets in the file, counted as the import would read them.
int CountTwoLineSets(const std::string& path) {
  TLineSource in;
  if (in.Open(path) != 0) return 0;
  int sets = 0;
  // A failed read does not end the count: the loop goes on to the end of the file, so stray lines
  // between sets do no harm.
  do {
    TSatElements e;
    if (ReadTwoLineSet(in, e)) ++sets;
  } while (!in.Eof());
  in.Close();
  return sets;
}

bool HoldsOmmSets(std::string_view body) {
  std::vector<TOmmSet> sets;
  if (!ReadOmmText(body, sets)) return false;
  for (const TOmmSet& s : sets) {
    TSatElements e;
    // One set that converts to elements is enough; the import judges the others itself.
    if (OmmElements(s, e)) return true;
  }
  return false;
}

std::string Bytes(std::int64_t n) { return IntText(static_cast<long>(n)); }

}  // namespace

bool LooksLikeWebPage(std::string_view body) {
  std::string_view t = Stripped(body);
  return BeginsNoCase(t, "<!doctype html") || BeginsNoCase(t, "<html") || BeginsNoCase(t, "<head") ||
         BeginsNoCase(t, "<body");
}

// Builds the DOS path from the source's name: "Weather-1" with two-line sets becomes
// elements\weather_1.tle. The test for codes below 128 keeps the name ASCII whatever isalnum
// accepts, and a source without a name is filed as "source".
std::string ElementFileName(const TElementSource& source, std::string_view body) {
  std::string base;
  for (char c : source.name) {
    unsigned char u = static_cast<unsigned char>(c);
    base += std::isalnum(u) && u < 128 ? static_cast<char>(std::tolower(u)) : '_';
  }
  if (base.empty()) base = "source";
  return std::string(kElementsFolder) + "\\" + base + "." + Extension(source, body);
}

net::TDownloadOptions DownloadOptions(const TExtSettings& settings) {
  net::TDownloadOptions o;
  o.connectTimeoutSeconds = NetConnectTimeout(settings);
  o.timeoutSeconds = NetTimeout(settings);
  return o;
}

TUpdateOutcome UpdateFromSource(const TElementSource& source, TSatCollection& list, TImportProgress& progress,
                                net::TDownloadOptions options) {
  TUpdateOutcome out;
  if (!options.progress) {
    // The lambda keeps its own copy of the last count shown, hence mutable. Starting at -1 lets a
    // first report of 0 bytes show, and a repeated count is not drawn again. Returning false on
    // Esc stops the transfer.
    options.progress = [&progress, shown = std::int64_t(-1)](std::int64_t received, std::int64_t) mutable {
      if (received != shown && progress.ShowsStatus()) {
        progress.SetStatusLine("Received " + Bytes(received) + " bytes", 4);
        shown = received;
      }
      return !progress.EscPressed();
    };
  }
  progress.SetStatusLine("Downloading " + source.name, 3);
  net::TDownloadResult got = net::Download(source.url, options);
  out.httpStatus = got.httpStatus;
  out.downloadError = got.error;
  // The step is still Download here, which sends UpdateFailureCause on to the download error.
  if (!got.Ok()) return out;
  if (LooksLikeWebPage(got.body)) {
    out.step = TUpdateStep::WebPage;
    return out;
  }
  if (Stripped(got.body).empty()) {
    out.step = TUpdateStep::Empty;
    return out;
  }
  // The path is worked out before the checks because the two-line check derives its scratch name
  // from it; nothing is written yet.
  std::string path = ElementFileName(source, got.body);
  if (source.format == TSourceFormat::Transmitters) {
    if (ReadTransmitterReply(got.body).reply != TTransmitterReply::Ok) {
      out.step = TUpdateStep::NoTransmitters;
      return out;
    }
  } else if (source.format == TSourceFormat::Omm) {
    if (!HoldsOmmSets(got.body)) {
      out.step = TUpdateStep::NoSets;
      return out;
    }
  } else {
    // The two-line reader reads files: the reply is judged from a scratch
    // copy, so the kept file only ever holds a reply that passed.
    dos::MkDir(kElementsFolder);
    std::string check = path + ".new";
    if (int rc = WriteWhole(check, got.body); rc != 0) {
      out.step = TUpdateStep::Save;
      out.dosError = rc;
      return out;
    }
    int sets = CountTwoLineSets(check);
    // The scratch copy goes before the verdict, so neither outcome leaves it behind.
    dos::Erase(check);
    if (sets == 0) {
      out.step = TUpdateStep::NoSets;
      return out;
    }
  }
  dos::MkDir(kElementsFolder);
  if (int rc = WriteWhole(path, got.body); rc != 0) {
    out.step = TUpdateStep::Save;
    out.dosError = rc;
    return out;
  }
  out.savedFile = path;
  // Set before the import runs. An import stopped by the user therefore still has the step
  // Downloaded, and only result.cancelled tells it apart.
  out.step = TUpdateStep::Downloaded;
  progress.SetStatusLine(ImportingFromLine(path), 1);
  // Transmitter records go to the transmitter table, not the list.
  if (source.format == TSourceFormat::Transmitters) {
    out.transmitters = ImportTransmitterText(got.body, Transmitters());
    // The records were read but their table could not be saved, so the step goes back from
    // Downloaded to Save and the message gives the DOS error.
    if (out.transmitters.saveError != 0) {
      out.step = TUpdateStep::Save;
      out.dosError = out.transmitters.saveError;
    }
    return out;
  }
  // The reader gets the saved file, not the downloaded text, so the import runs just as it would
  // for a file the user picked.
  out.result = ElementFormatOfSource(source.format).readSats(path, list, progress);
  return out;
}

std::string UpdateFailureCause(const TUpdateOutcome& o) {
  using E = net::TDownloadError;
  switch (o.step) {
    case TUpdateStep::Downloaded: return "";
    case TUpdateStep::WebPage: return "The reply is a web page, not element sets.";
    case TUpdateStep::Empty: return "The reply is empty.";
    case TUpdateStep::NoSets: return "The reply holds no element sets.";
    case TUpdateStep::NoTransmitters: return "The reply is no whole list of transmitters.";
    case TUpdateStep::Save: return "Cannot keep the download: " + DosErrorText(o.dosError);
    // The only step that leaves this switch: its cause lies in the download error below.
    case TUpdateStep::Download: break;
  }
  switch (o.downloadError) {
    case E::None: return "";
    case E::BadAddress: return "The address is not an http or https address.";
    case E::HostNotFound: return "The server's name was not found.";
    case E::Connect: return "The server cannot be reached.";
    case E::Timeout: return "The server did not answer in time.";
    case E::Certificate: return "The server's certificate was refused.";
    case E::Secure: return "No secure connection could be made.";
    case E::Http: return "The server answered HTTP " + std::to_string(o.httpStatus) + ".";
    case E::Redirects: return "Too many redirects.";
    case E::Insecure: return "The secure address moved to one that is not.";
    case E::TooLarge: return "The reply is too large.";
    case E::Cut: return "The reply was cut off before its end.";
    case E::Cancelled: return "Import cancelled.";
    case E::Failed: return "The download failed.";
  }
  return "The download failed.";
}

std::vector<std::string> UpdateFailureLines(const TElementSource& source, const TUpdateOutcome& outcome) {
  return {"Update failed: " + source.name, UpdateFailureCause(outcome)};
}

std::string UpdatingLine(const std::string& sourceName) { return "Updating From " + sourceName; }

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) {
    if (l.empty()) continue;
    if (!text.empty()) text += ' ';
    text += l;
  }
  return text;
}

std::string OutcomeText(const TElementSource& source, const TUpdateOutcome& o) {
  // Asked first, since a cancelled import also counts as Imported and would otherwise be reported
  // as finished.
  if (o.Cancelled()) return "Import cancelled.";
  if (!o.Imported()) return UpdateFailureCause(o);
  if (source.format == TSourceFormat::Transmitters) return Joined(TransmitterImportLines(o.transmitters, o.savedFile));
  std::string text;
  for (const auto& box : ClosingMessages(o.result, o.savedFile, TImportList::Satellites)) {
    std::string line = Joined(box);
    // The list names the source; what the import did is the news.
    const std::string complete = "Import complete: ";
    // rfind from position 0 matches only at the very start, so the phrase is cut there and left
    // alone further in.
    if (line.rfind(complete, 0) == 0) line.erase(0, complete.size());
    text += (text.empty() ? "" : " ") + line;
  }
  return text;
}

}  // namespace

// The two lists pair up by index. With three sources and two outcomes, the third line reads "not
// updated."
std::vector<std::string> UpdateSummaryLines(const std::vector<TElementSource>& sources,
                                            const std::vector<TUpdateOutcome>& outcomes) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < sources.size(); ++i)
    lines.push_back(sources[i].name + ": " +
                    (i < outcomes.size() ? OutcomeText(sources[i], outcomes[i]) : std::string("not updated.")));
  return lines;
}
