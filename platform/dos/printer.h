#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace dos {

// The printer device "prn". A job's bytes are collected while it is written
// and handed over when it closes: to the system print queue, by running the
// command of the environment variable OWT_PRINTER (words separated by
// blanks, '...' or "..." to keep blanks in a word; default "lp") with the
// job as its standard input, without a shell. When that program does not
// exist the job goes to a new spool file in the working directory instead
// ("prn0001.spl", "prn0002.spl", ...). The bytes are the same either way.
// A queue program that has not read the whole job within the hand-over time
// (10 s) is ended and the job goes to a spool file as well; while it runs,
// the wait check may cancel the job or send it to a spool file at once.
class TPrinterDevice {
public:
  enum class TWaitAnswer { kWait, kCancel, kSpool };

  TPrinterDevice() = default;
  ~TPrinterDevice();
  TPrinterDevice(const TPrinterDevice&) = delete;
  TPrinterDevice& operator=(const TPrinterDevice&) = delete;

  // Each returns a DOS result code (0 on success).
  int Open();
  int Write(const void* buf, size_t n);
  // Hands the job over. A queue program that fails (a non-zero exit) gives
  // 160 and keeps the job, so Close may be called again to retry; Discard
  // drops it.
  int Close();
  void Discard();

  bool IsOpen() const { return fd_ >= 0; }
  // Asked about every 20 ms while the queue program runs.
  void SetWaitCheck(std::function<TWaitAnswer()> check) { waitCheck_ = std::move(check); }
  void SetHandOverTime(std::chrono::milliseconds time) { handOverTime_ = time; }
  // After Close: the wait check cancelled the job, which is dropped.
  bool Cancelled() const { return cancelled_; }
  // After a successful Close: the spool file's DOS name when no queue
  // program was found or it did not take the job, else empty.
  const std::string& SpoolFile() const { return spoolFile_; }
  // After Close: whether the queue program was there (a job spooled all the
  // same was not taken in time, or sent to the file by the wait check).
  bool QueueFound() const { return queueFound_; }

private:
  // notFound: no queue program; late: it did not take the job in time, or
  // the wait check sent the job to a spool file.
  int HandOver(const std::vector<std::string>& command, bool& notFound, bool& late);
  int WriteSpoolFile();

  int fd_ = -1;  // the job so far (an anonymous in-memory file)
  std::string spoolFile_;
  std::function<TWaitAnswer()> waitCheck_;
  std::chrono::milliseconds handOverTime_{10000};
  bool cancelled_ = false;
  bool queueFound_ = false;
};

// The queue command: OWT_PRINTER split into words, or {"lp"} when it is
// unset or blank.
std::vector<std::string> PrinterCommand();
// Whether the queue command's program is there, so that a printout sent to
// the printer reaches a print queue rather than a spool file.
bool PrintQueueFound();
std::vector<std::string> SplitCommandLine(const std::string& text);

}  // namespace dos
