/*
 * Takes a scan printout from the choice of destination through opening and starting the job to
 * closing it.
 */
#include "scan/ui/printrun.h"

#include "print/printjob.h"
#include "print/ui/printdialogs.h"
#include "scan/ui/scanmessages.h"

void RunScanPrintout(int& destination, const std::string& proposal, const std::function<void(TPrintJob&)>& print) {
  std::string name = proposal;
  if (!SelectOutputDestination(destination, name)) return;
  // A reference, so the new job is stored in the slot PrintJob returns.
  std::unique_ptr<TPrintJob>& job = PrintJob();
  job = OpenPrintJob(destination, name, true);
  if (!job) {
    ScanWarning({"Not enough memory for this!"});
    return;
  }
  BeginPrintJob(*job);
  // A job that fails to start still reaches ClosePrintJob below.
  if (job->ioResult != 0 || job->Canceled())
    ScanWarning({"Printing Canceled!"});
  else
    print(*job);
  ClosePrintJob(job);
}
