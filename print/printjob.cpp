/*
 * Carries one printout from opening to closing, to the printer or to a disk file, and pages it
 * only for the printer. Text passes through Emit, which adds the margin at a line start, and each
 * write runs under Checked, which repeats it or cancels the job. A cancelled job drops further
 * text, so callers need no test after each line. The order is open, begin, start and end of each
 * page, finish, close.
 */
#include "print/printjob.h"

#include <functional>

#include "common/text/doserror.h"
#include "common/text/text.h"
#include "platform/dos/printer.h"
#include "platform/dos/system.h"
#include "print/printcodes.h"
#include "print/printprompts.h"

namespace {

// Below this much free memory a job is not started, as the program keeps a
// safety pool free for its dialogs.
constexpr std::int64_t kJobMemory = 30000 + sizeof(TPrintJob);

constexpr std::string_view kLineEnd = "\r\n";

// Runs a writing operation until it succeeds or the user cancels; the
// retry box comes between attempts.
void Checked(TPrintJob& job, const std::function<int()>& operation) {
  // The operation runs before any look at the job's state, so callers test Canceled() first.
  // Success leaves status alone: a write that works on its second try ends with status 10,
  // ioResult 0 and retry false, and the job goes on.
  do {
    const int rc = operation();
    job.ioResult = std::int16_t(rc);
    if (rc == 0) {
      job.retry = false;
    } else {
      // Any answer but 10 is turned into 11, so an unexpected value from the box ends the loop
      // instead of repeating it.
      job.status = std::int16_t(PrintPrompts().AskRetry(rc, job.ToPrinter()));
      if (job.status != kJobRetry) job.status = kJobCanceled;
      job.retry = true;
    }
  } while (job.retry && job.status != kJobCanceled);
  if (job.ioResult != 0) job.status = kJobCanceled;
}

// The margin goes out with the first piece of a line, even an empty one. With a margin of 3,
// PrintText "ab" and then PrintLine "c" give three blanks, "abc" and the line end, and count as
// one line. The state moves on only after a successful write.
void Emit(TPrintJob& job, std::string_view text, bool endLine) {
  if (job.Canceled()) return;
  std::string bytes;
  if (job.atLineStart) bytes = job.marginPrefix;
  bytes.append(text);
  if (endLine) bytes.append(kLineEnd);
  Checked(job, [&] { return job.output ? job.output->Write(bytes) : 103; });
  if (job.ioResult == 0) {
    job.atLineStart = endLine;
    if (endLine) ++job.lineCount;
  }
}

std::string Blanks(int n) { return std::string(std::size_t(n > 0 ? n : 0), ' '); }

}  // namespace

int DefaultDestination() { return dos::PrintQueueFound() ? kPrintToPrinter : kPrintToFile; }

std::unique_ptr<TPrintJob>& PrintJob() {
  static std::unique_ptr<TPrintJob> job;
  return job;
}

std::string PrintErrorText(int code, bool printer) {
  if (printer && code == 152) return "PRINTER IS NOT READY";
  if (printer && code == 160) return "CAN'T PRINT...(MAY BE OFF or OFFLINE)";
  return DosErrorText(code);
}

std::string SpooledText(const std::string& spoolFile, bool queueFound) {
  return std::string(queueFound ? "\x03The print queue program did not take the job."
                                : "\x03No print queue program was found.") +
         "\r\x03The printout was saved in the file\r\x03" + spoolFile;
}

std::unique_ptr<TPrintJob> OpenPrintJob(int destination, std::string_view fileName, bool showStatus) {
  if (dos::MemAvail() < kJobMemory) return nullptr;
  auto job = std::make_unique<TPrintJob>();
  const TPrinterDef& def = CurrentPrinterDef();
  // The job works on copies, so clearing codes and margins for a file below does not change the
  // program's current definition.
  job->codes = def.codes;
  job->page = def.page;
  job->lineCount = 0;
  job->paging = destination == kPrintToPrinter;
  TPrintOutputFactory& out = PrintOutputFactory();

  if (!job->paging) {
    // A file never receives printer codes or margins.
    job->codes.init.clear();
    job->codes.reset.clear();
    job->codes.boldOn.clear();
    job->codes.boldOff.clear();
    job->codes.formFeed.clear();
    job->page.leftMargin = 0;
    job->page.topMargin = 0;
    job->page.bottomMargin = 1;
  }
  job->geometry = ComputePageGeometry(job->codes, job->page);

  if (job->paging) {
    // ToPrinter() compares with this name, so it must be set before Checked can open the retry box
    // for the printer.
    job->fileName = "prn";
    job->marginPrefix = Blanks(job->geometry.marginBlanks);
    Checked(*job, [&] { return out.OpenPrinter(job->output); });
  } else {
    job->fileName = fileName.empty() ? std::string("print.out") : std::string(fileName);
    job->marginPrefix.clear();
    const int tested = out.Test(job->fileName);
    // This way out shows neither retry box nor status window; the caller gets a job without an
    // output, not null, and has to look at Canceled().
    if (tested != 0 && tested != 2) {
      job->ioResult = std::int16_t(tested);
      job->status = kJobCanceled;
      return job;
    }
    if (tested == 0) {
      if (PrintPrompts().AskOverwrite()) {
        Checked(*job, [&] { return out.Erase(job->fileName); });
        if (!job->Canceled()) Checked(*job, [&] { return out.Create(job->fileName, job->output); });
      } else {
        // Appending is tried once; a failure cancels after the box.
        const int rc = out.Append(job->fileName, job->output);
        job->ioResult = std::int16_t(rc);
        if (rc != 0) {
          PrintPrompts().AskRetry(rc, false);
          job->retry = true;
          job->status = kJobCanceled;
        }
      }
    } else {
      Checked(*job, [&] { return out.Create(job->fileName, job->output); });
    }
  }

  if (!job->Canceled()) {
    job->atLineStart = true;
    if (showStatus) {
      PrintPrompts().OpenStatus(job->paging ? std::string("Printing to Printer")
                                            : "Printing to " + job->fileName);
      job->statusShown = true;
    }
  }
  return job;
}

void BeginPrintJob(TPrintJob& job) {
  if (!job.paging) return;
  job.atLineStart = true;
  const bool narrowSpacing = job.page.lineSpacing != kNormal;
  const bool narrowWidth = job.page.charWidth != kNormal;
  // INIT goes first because an initialising sequence such as ESC "@" would undo a spacing or width
  // chosen before it.
  PrintText(job, CodeToBytes(job.codes.init));
  PrintText(job, CodeToBytes(narrowSpacing ? job.codes.narrowSpacing : job.codes.normalSpacing));
  PrintText(job, CodeToBytes(narrowWidth ? job.codes.narrowWidth : job.codes.normalWidth));
}

void PrintLine(TPrintJob& job, std::string_view text) { Emit(job, text, true); }

void PrintText(TPrintJob& job, std::string_view text) { Emit(job, text, false); }

void SetPrintStatus(TPrintJob& job, std::string_view text) {
  if (!job.statusShown) return;
  PrintPrompts().SetStatus(Center(text, 60));
}

void StartPage(TPrintJob& job) {
  if (!job.paging) return;
  // The top lines are counted by PrintLine, so with 3 of them the text begins at a count of 3.
  job.lineCount = 0;
  for (int i = 0; i < job.geometry.topLines; ++i) PrintLine(job, " ");
}

void EndPage(TPrintJob& job) {
  if (job.Canceled() || !job.paging) return;
  if (job.page.formAdvance == kLineFeed) {
    // The loop takes lineCount only as its start and then counts by itself, so it ends even if the
    // job is cancelled midway and lineCount stops rising. With 66 page lines and 50 printed, it
    // adds 16.
    for (int i = job.lineCount; i < job.geometry.pageLines; ++i) PrintLine(job, " ");
  } else {
    PrintLine(job, CodeToBytes(job.codes.formFeed));
  }
  job.lineCount = 0;
}

void FinishPrintJob(TPrintJob& job) {
  EndPage(job);
  PrintText(job, CodeToBytes(job.codes.reset));
}

void ClosePrintJob(std::unique_ptr<TPrintJob>& job) {
  if (!job) return;
  // Only a job still alive is closed with retries, and the spool file is asked for after that,
  // when its name is known. A cancelled job just releases its output in reset().
  if (!job->Canceled() && job->output) {
    Checked(*job, [&] { return job->output->Close(); });
    if (job->ioResult == 0 && !job->output->SpoolFile().empty())
      PrintPrompts().Spooled(job->output->SpoolFile(), job->output->QueueFound());
  }
  if (job->statusShown) PrintPrompts().CloseStatus();
  job.reset();
}
