/*
 * Keeps the tallies of an import run, decides when it stops and turns its outcome into closing
 * messages. An importer calls Read and then Merged for an entry it took, or Skipped for one it
 * gave up, and GoOn after either, until that returns false; Finish then gives the outcome. These
 * calls all write to the same result_, so one loop object serves one run. A run refused before its
 * first entry returns a result that holds just the reason.
 */
#include "import/importrun.h"

#include "common/text/doserror.h"
#include "common/text/text.h"
#include "platform/dos/system.h"
#include "store/memory.h"

namespace {
// Records between two questions about free memory in a quiet run.
constexpr int kMemoryAskInterval = 1024;
}  // namespace

// The counter wraps to 0 after 1024 calls, so calls 1, 1025 and 2049 ask the machine and those
// between get the cached figure.
std::int64_t TQuietProgress::MemAvail() {
  if (sinceAsked_ == 0) cached_ = dos::MemAvail();
  if (++sinceAsked_ >= kMemoryAskInterval) sinceAsked_ = 0;
  return cached_;
}

TImportResult OpenFailed(int dosError) {
  TImportResult failed;
  failed.openError = dosError;
  return failed;
}

TImportResult MarkupRefused() {
  TImportResult refused;
  refused.markupPage = true;
  return refused;
}

void TImportLoop::Read(std::string_view name) {
  ++result_.read;
  if (!progress_.ShowsStatus()) return;
  progress_.SetStatusLine(ImportingLine(name), 3);
  if (showMemory_) progress_.SetStatusLine(MemoryLeftLine(progress_.MemAvail()), 4);
}

void TImportLoop::Merged(TMergeOutcome outcome) {
  switch (outcome) {
    case TMergeOutcome::Added: ++result_.added; break;
    case TMergeOutcome::Updated: ++result_.updated; break;
    case TMergeOutcome::Dropped: ++result_.dropped; break;
    case TMergeOutcome::Current: ++result_.current; break;
  }
}

bool TImportLoop::GoOn(bool atEnd) {
  // The key is tested at the last entry too, so an Esc there marks the run cancelled although
  // nothing was left to read.
  if (progress_.EscPressed()) result_.cancelled = true;
  return !atEnd && !result_.cancelled && progress_.MemAvail() > kMemoryReserve;
}

TImportResult TImportLoop::Finish(bool full) {
  TImportResult r = result_;
  r.outOfMemory = progress_.MemAvail() <= kMemoryReserve;
  // A full list is news when this run filled it or had to leave entries
  // out; a routine update of a full database ends without a message.
  r.listFull = full && (r.added > 0 || r.dropped > 0);
  return r;
}

std::vector<std::vector<std::string>> ClosingMessages(const TImportResult& result, const std::string& fileName,
                                                      TImportList list) {
  std::vector<std::vector<std::string>> boxes;
  // A run that never started gets one box with its reason and the file name. The later conditions
  // can hold together and then give a box each; the completion line appears when none of them
  // does.
  if (result.openError != 0) {
    boxes.push_back({"Import cancelled.", DosErrorText(result.openError), fileName});
    return boxes;
  }
  if (result.markupPage) return {{"Import cancelled.", "The file is an HTML or XML page,", "not an element file:", fileName}};
  if (result.tooLarge) return {{"Import cancelled.", "The file is too large to be", "an element file:", fileName}};
  if (result.declarations)
    return {{"Import cancelled.", "The file declares a document type", "(DTD, entities), which is refused:", fileName}};
  if (result.noMessage)
    return {{"Import cancelled.", "The file holds no element message", "(OMM in XML, JSON or CSV):", fileName}};
  if (result.cancelled) boxes.push_back({"Import cancelled."});
  if (result.outOfMemory) boxes.push_back({"Import Terminated.", "Out Of Memory"});
  if (result.listFull)
    boxes.push_back({"Import Terminated.",
                     list == TImportList::Satellites ? "Satellite Database Full" : "Site Database Full"});
  if (boxes.empty()) boxes.push_back({ImportCompleteLine(result)});
  return boxes;
}

std::string ImportCompleteLine(const TImportResult& result) {
  // Unreadable and dropped entries share one figure: 2 unreadable and 3 dropped read "5 skipped".
  return "Import complete: " + std::to_string(result.updated) + " updated, " + std::to_string(result.added) +
         " added, " + std::to_string(result.unreadable + result.dropped) + " skipped" +
         (result.current > 0 ? ", " + std::to_string(result.current) + " already current." : ".");
}

std::string ImportingFromLine(const std::string& fileName) { return "Importing From " + fileName; }
std::string ImportingLine(std::string_view name) { return "Importing " + std::string(name); }
std::string MemoryLeftLine(std::int64_t bytes) { return "Memory Left: " + IntText(static_cast<long>(bytes)); }
