#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "print/pagegeometry.h"
#include "print/printerdef.h"

// The byte sink of a job: a disk file or the printer device.
class TPrintOutput {
public:
  virtual ~TPrintOutput() = default;
  virtual int Write(std::string_view bytes) = 0;
  virtual int Close() = 0;
  // The printer's spool file after Close, when the job went to one.
  virtual std::string SpoolFile() const { return {}; }
  // After Close: whether the print queue program was there.
  virtual bool QueueFound() const { return false; }
};

inline constexpr int kPrintToPrinter = 0;
inline constexpr int kPrintToFile = 1;
// What every printout proposes first: the printer where a print queue
// program is found, else a disk file (the window's own file name).
int DefaultDestination();
inline constexpr std::int16_t kJobRetry = 10;     // the retry box's OK
inline constexpr std::int16_t kJobCanceled = 11;  // cancelled: lines are dropped

// One printout to the printer or a file. Open with OpenPrintJob; the
// program keeps at most one (PrintJob).
struct TPrintJob {
  TPrinterCodes codes;
  TPageSetup page;
  TPageGeometry geometry;
  std::string marginPrefix;
  std::unique_ptr<TPrintOutput> output;
  std::string fileName;  // "prn" for the printer
  bool atLineStart = true;
  bool retry = false;
  std::int16_t status = 0;
  std::int16_t ioResult = 0;
  bool paging = false;
  int lineCount = 0;
  bool statusShown = false;

  int LinesPerPage() const { return geometry.linesPerPage; }
  // True when paging and the lines on this page have passed the printable
  // lines.
  bool PageFull() const { return paging && ::PageFull(geometry, lineCount); }
  bool Canceled() const { return status == kJobCanceled; }
  bool ToPrinter() const { return fileName == "prn"; }
};

// The job of the whole program: callers open it into this reference and
// close it from there.
std::unique_ptr<TPrintJob>& PrintJob();

// Destination kPrintToPrinter or any other value for a file (an empty name
// means "print.out"). Null when memory is too short for a job. A file that
// cannot be tested gives a job that is already cancelled, its ioResult
// telling why.
std::unique_ptr<TPrintJob> OpenPrintJob(int destination, std::string_view fileName, bool showStatus);
void BeginPrintJob(TPrintJob& job);
void PrintLine(TPrintJob& job, std::string_view text);
void PrintText(TPrintJob& job, std::string_view text);
void SetPrintStatus(TPrintJob& job, std::string_view text);
void StartPage(TPrintJob& job);
void EndPage(TPrintJob& job);
void FinishPrintJob(TPrintJob& job);
// Closes the output and disposes of the job; job is null afterwards.
void ClosePrintJob(std::unique_ptr<TPrintJob>& job);

// The retry box's first line for an I/O result.
std::string PrintErrorText(int code, bool printer);
// The box's text for a printer job saved in a spool file: why (no queue
// program, or one that did not take the job) and where.
std::string SpooledText(const std::string& spoolFile, bool queueFound);

// Hooks for tests: how outputs are made (null restores files and "prn").
struct TPrintOutputFactory {
  virtual ~TPrintOutputFactory() = default;
  // Test the file: 0 exists, 2 does not, anything else an error.
  virtual int Test(const std::string& name) = 0;
  virtual int Erase(const std::string& name) = 0;
  // Create (truncating), append to an existing file, or the printer.
  virtual int Create(const std::string& name, std::unique_ptr<TPrintOutput>& out) = 0;
  virtual int Append(const std::string& name, std::unique_ptr<TPrintOutput>& out) = 0;
  virtual int OpenPrinter(std::unique_ptr<TPrintOutput>& out) = 0;
};
void SetPrintOutputFactory(TPrintOutputFactory* factory);
TPrintOutputFactory& PrintOutputFactory();
