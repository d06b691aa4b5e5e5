#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What every import run shares: the machine it asks (free memory, a waiting
// Esc) and the status lines it reports to, and the outcome it ends with.
// The runs themselves need no screen; the import dialogs pass a progress
// that draws into the status window and reads the keyboard.

class TImportProgress {
public:
  virtual ~TImportProgress() = default;
  // Line n (1..5) of the status window.
  virtual void SetStatusLine(const std::string& text, int n) = 0;
  // True when a key was waiting and it was Esc (any other key is consumed).
  virtual bool EscPressed() = 0;
  // Free memory in bytes.
  virtual std::int64_t MemAvail() = 0;
  // False when status lines go nowhere, so the run need not make them.
  virtual bool ShowsStatus() const { return true; }
};

// A progress that shows nothing and is never cancelled; free memory is the
// machine's, asked now and then rather than per record, since asking costs
// far more than reading a record.
class TQuietProgress : public TImportProgress {
public:
  void SetStatusLine(const std::string&, int) override {}
  bool EscPressed() override { return false; }
  std::int64_t MemAvail() override;
  bool ShowsStatus() const override { return false; }

private:
  std::int64_t cached_ = 0;
  int sinceAsked_ = 0;
};

// How a run ended. The closing messages follow from it.
struct TImportResult {
  // A DOS error code when the file could not be opened (nothing was read).
  int openError = 0;
  bool markupPage = false;   // the file is an HTML or XML page: nothing was read
  bool tooLarge = false;     // the file is larger than any of its kind: nothing was read
  bool declarations = false; // an XML file with a document type (a DTD, entities), refused
  bool noMessage = false;    // the file holds no element message it could be: nothing was read
  bool cancelled = false;    // Esc was pressed
  bool outOfMemory = false;  // free memory at the end at or below the reserve
  bool listFull = false;     // the list at the end holds its most entries
  int read = 0;              // sets, records or lines that held an entry
  int added = 0;
  int updated = 0;
  int dropped = 0;           // read but neither added nor merged (no room)
  int current = 0;           // the same set or an older one than the satellite has
  int unreadable = 0;        // begun but given up (a field, a line or a year wrong)
};

// The outcome of a run whose file would not open: the DOS result code.
TImportResult OpenFailed(int dosError);
// The outcome of a run refused because its file is a web page.
TImportResult MarkupRefused();

enum class TImportList { Satellites, Sites };

// What became of one entry read.
enum class TMergeOutcome {
  Added,
  Updated,
  Dropped,  // the list had no room (or memory ran short) for a new entry
  Current,  // the listed entry's set is the same or newer: it stays as it is
};

// The loop every run goes through: after each entry read, status lines 3
// and 4 and the merge; between entries the Esc test; the stop conditions.
// A full list does not stop a run: the entries that update listed ones are
// still merged, only new ones are dropped.
class TImportLoop {
public:
  explicit TImportLoop(TImportProgress& progress, bool showMemory = true)
      : progress_(progress), showMemory_(showMemory) {}

  // An entry named `name` was read; call before merging it.
  void Read(std::string_view name);
  void Merged(TMergeOutcome outcome);
  // An entry was begun but could not be read or used.
  void Skipped() { ++result_.unreadable; }
  // After each entry, read or not: false when the run stops here.
  bool GoOn(bool atEnd);
  // The outcome; `full` tells whether the list now holds its most entries.
  TImportResult Finish(bool full);

private:
  TImportProgress& progress_;
  bool showMemory_;
  TImportResult result_;
};

// The information boxes a run ends with, in order, each as its lines
// (centred when shown). Every importer closes with these, so a run that
// ended normally says what it did in the same words everywhere.
std::vector<std::vector<std::string>> ClosingMessages(const TImportResult& result, const std::string& fileName,
                                                      TImportList list);

// Texts of the status window.
std::string ImportingFromLine(const std::string& fileName);  // line 1
inline constexpr const char* kPleaseWait = "Please Wait";    // line 5
std::string ImportingLine(std::string_view name);            // line 3
std::string MemoryLeftLine(std::int64_t bytes);              // line 4

// "Import complete: N updated, M added, K skipped." for a run that ended
// normally; skipped are the entries passed over or left out. Sets the
// database already had, or had newer, add ", C already current" before
// the full stop.
std::string ImportCompleteLine(const TImportResult& result);
