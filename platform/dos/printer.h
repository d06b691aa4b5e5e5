#pragma once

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
class TPrinterDevice {
public:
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
  // After a successful Close: the spool file's DOS name when no queue
  // program was found, else empty.
  const std::string& SpoolFile() const { return spoolFile_; }

private:
  int HandOver(const std::vector<std::string>& command, bool& notFound);
  int WriteSpoolFile();

  int fd_ = -1;  // the job so far (an anonymous in-memory file)
  std::string spoolFile_;
};

// The queue command: OWT_PRINTER split into words, or {"lp"} when it is
// unset or blank.
std::vector<std::string> PrinterCommand();
// Whether the queue command's program is there, so that a printout sent to
// the printer reaches a print queue rather than a spool file.
bool PrintQueueFound();
std::vector<std::string> SplitCommandLine(const std::string& text);

}  // namespace dos
