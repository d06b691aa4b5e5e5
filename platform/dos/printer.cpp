/*
 * Gathers a print job in an anonymous memory file and, on closing, feeds it to the queue command
 * or copies it to a numbered spool file. Open has to come first, since Write and Close refuse
 * without a descriptor. Close runs HandOver, whose flags, together with cancelled_, decide whether
 * the job is dropped, spooled or reported as it went. After a failure the descriptor stays open,
 * so the bytes are still there for another Close.
 */
#include "platform/dos/printer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/doserror.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "platform/dos/system.h"

namespace dos {

// Quotes may start inside a word and join their content to it: a'b c'd gives the one word "ab cd".
// No character escapes a quote, and one left open runs to the end of the text.
std::vector<std::string> SplitCommandLine(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote) quote = 0;
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      // Set before any character arrives, so that an empty pair of quotes still counts as a word.
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::vector<std::string> PrinterCommand() {
  std::vector<std::string> words = SplitCommandLine(GetEnv("OWT_PRINTER"));
  if (words.empty()) words.push_back("lp");
  return words;
}

bool PrintQueueFound() { return HostProgramFound(PrinterCommand().front()); }

TPrinterDevice::~TPrinterDevice() { Discard(); }

int TPrinterDevice::Open() {
  Discard();
  spoolFile_.clear();
  fd_ = memfd_create("prn", MFD_CLOEXEC);
  if (fd_ < 0) return DosErrorFromErrno(errno, TOperation::kOpen);
  return kOk;
}

int TPrinterDevice::Write(const void* buf, size_t n) {
  if (fd_ < 0) return kFileNotOpen;
  const char* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t w = write(fd_, p, n);
    if (w < 0 && errno == EINTR) continue;
    // A write that returns 0 leaves errno unset, so it is reported as a full disk.
    if (w <= 0) return DosErrorFromErrno(w < 0 ? errno : ENOSPC, TOperation::kWrite);
    p += w;
    n -= size_t(w);
  }
  return kOk;
}

void TPrinterDevice::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int TPrinterDevice::Close() {
  if (fd_ < 0) return kFileNotOpen;
  bool notFound = false, late = false;
  cancelled_ = false;
  int rc = HandOver(PrinterCommand(), notFound, late);
  queueFound_ = !notFound;
  if (cancelled_) {
    Discard();
    return kOk;
  }
  // The spool file's result replaces the one from HandOver.
  if (notFound || late) rc = WriteSpoolFile();
  if (rc == kOk) Discard();
  return rc;
}

int TPrinterDevice::HandOver(const std::vector<std::string>& command, bool& notFound, bool& late) {
  notFound = false;
  late = false;
  // The end offset is the job's size; the rewind lets a repeated Close send the job from its first
  // byte again.
  off_t size = lseek(fd_, 0, SEEK_END);
  if (size < 0 || lseek(fd_, 0, SEEK_SET) < 0) return DosErrorFromErrno(errno, TOperation::kRead);
  int exitCode = 0;
  // The program reads the job through the same open file: how far it has
  // come shows in the file's offset here.
  const auto start = std::chrono::steady_clock::now();
  auto keepWaiting = [&] {
    TWaitAnswer answer = waitCheck_ ? waitCheck_() : TWaitAnswer::kWait;
    if (answer == TWaitAnswer::kCancel) cancelled_ = true;
    if (answer == TWaitAnswer::kSpool) late = true;
    if (answer != TWaitAnswer::kWait) return false;
    // The time limit binds only while bytes are unread: with a 5000-byte job, a program at offset
    // 5000 may go on working past it.
    if (std::chrono::steady_clock::now() - start >= handOverTime_ && lseek(fd_, 0, SEEK_CUR) < size) {
      late = true;
      return false;
    }
    return true;
  };
  // The queue program's chatter ("request id is ...") must not land on the
  // program's screen.
  int rc = ExecHost(command, fd_, exitCode, TExecOutput::kDiscard, keepWaiting);
  // Not an error here: Close goes by cancelled_ and late.
  if (exitCode == kExitStopped) return kOk;
  if (rc == kFileNotFound || rc == kPathNotFound || rc == kAccessDenied) {
    notFound = true;
    return kOk;
  }
  if (rc != kOk) return rc;
  // A queue that refuses the job: the printer cannot print.
  return exitCode == 0 ? kOk : kDeviceWriteFault;
}

int TPrinterDevice::WriteSpoolFile() {
  std::string name;
  // Takes the lowest free number: with 0001 and 0003 present, the job becomes prn0002.spl.
  for (int i = 1; i <= 9999; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "prn%04d.spl", i);
    if (!FileExists(buf)) {
      name = buf;
      break;
    }
  }
  if (name.empty()) return kAccessDenied;
  TFile out;
  if (int rc = out.Create(name); rc != kOk) return rc;
  // The queue program may have moved the shared offset; without the rewind the bytes it read would
  // be left out.
  if (lseek(fd_, 0, SEEK_SET) < 0) return DosErrorFromErrno(errno, TOperation::kRead);
  char buf[65536];
  for (;;) {
    ssize_t got = read(fd_, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return DosErrorFromErrno(errno, TOperation::kRead);
    if (got == 0) break;
    if (int rc = out.Write(buf, size_t(got)); rc != kOk) {
      out.Close();
      Erase(name);
      return rc;
    }
  }
  // A write error may surface only at close, so the name is published after it and an incomplete
  // file is removed.
  if (int rc = out.Close(); rc != kOk) {
    Erase(name);
    return rc;
  }
  spoolFile_ = name;
  return kOk;
}

}  // namespace dos
