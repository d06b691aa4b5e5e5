/*
 * Puts a memory buffer between line-wise callers and TFile, in both directions. The reader looks
 * at bytes only after Fill has said that one is there, and refills when the buffer is used up. The
 * writer gathers text until a chunk is full; after a failure status_ turns further writes into
 * no-ops, and Close decides by it whether to commit the file or merely close it.
 */
#include "platform/dos/textfile.h"

#include <cstring>

#include "platform/dos/doserror.h"

namespace dos {
namespace {
constexpr size_t kReadChunk = 16384;
constexpr size_t kWriteChunk = 16384;
constexpr char kCtrlZ = 0x1A;
}  // namespace

int TTextReader::Open(const std::string& dosPath) {
  Close();
  status_ = file_.Open(dosPath, TOpenMode::kRead);
  atEnd_ = status_ != kOk;
  return status_;
}

// When this returns true, pos_ < len_ holds and buf_[pos_] may be read. A refill overwrites the
// buffer, so pointers into it are stale afterwards.
bool TTextReader::Fill() {
  if (atEnd_) return false;
  if (pos_ < len_) return true;
  buf_.resize(kReadChunk);
  size_t got = 0;
  int rc = file_.Read(buf_.data(), buf_.size(), got);
  pos_ = 0;
  len_ = got;
  if (rc != kOk) {
    status_ = rc;
    atEnd_ = true;
    return false;
  }
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  return true;
}

bool TTextReader::Eof() {
  if (!Fill()) return true;
  return buf_[pos_] == kCtrlZ;
}

bool TTextReader::ReadLine(std::string& line, size_t maxLen) {
  line.clear();
  if (Eof()) {
    atEnd_ = true;
    return false;
  }
  while (Fill()) {
    // The run of ordinary characters goes over at once.
    const char* begin = buf_.data() + pos_;
    const char* end = buf_.data() + len_;
    // The line's end, then whether a CR or Ctrl-Z comes before it: three
    // library searches over the line beat one test of three per byte.
    const char* p = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(end - begin)));
    if (p == nullptr) p = end;
    for (char stop : {'\r', kCtrlZ})
      if (const void* q = std::memchr(begin, stop, static_cast<size_t>(p - begin))) p = static_cast<const char*>(q);
    // The line never exceeds maxLen, so this cannot wrap. With maxLen 5 and 3 characters held, a
    // run of 10 adds 2, yet pos_ moves by all 10.
    size_t room = maxLen - line.size();
    size_t run = static_cast<size_t>(p - begin);
    line.append(begin, run < room ? run : room);
    pos_ += static_cast<size_t>(p - begin);
    // No stop in this chunk: the line goes on in the next one.
    if (p == end) continue;
    char c = *p;
    if (c == kCtrlZ) {
      atEnd_ = true;
      return true;
    }
    ++pos_;
    // CR and LF may lie in different chunks, so Fill may load the next one here; c was copied out
    // of the buffer before that.
    if (c == '\r' && Fill() && buf_[pos_] == '\n') ++pos_;
    return true;
  }
  // A last line without an end of its own still counts as a line; after a read error it does not.
  return status_ == kOk;
}

void TTextReader::Close() {
  file_.Close();
  pos_ = len_ = 0;
  atEnd_ = true;
}

int TTextWriter::Create(const std::string& dosPath) {
  buf_.clear();
  status_ = file_.Create(dosPath);
  return status_;
}

int TTextWriter::CreateReplacing(const std::string& dosPath) {
  buf_.clear();
  status_ = file_.CreateReplacing(dosPath);
  return status_;
}

int TTextWriter::Append(const std::string& dosPath) {
  buf_.clear();
  status_ = file_.OpenAppend(dosPath);
  if (status_ == kFileNotFound) status_ = file_.Create(dosPath);
  return status_;
}

void TTextWriter::Write(const std::string& text) {
  if (status_ != kOk) return;
  if (!file_.IsOpen()) {
    status_ = kFileNotOpenForOutput;
    return;
  }
  buf_ += text;
  if (buf_.size() >= kWriteChunk) Flush();
}

void TTextWriter::WriteLine(const std::string& text) {
  Write(text);
  Write(lineEnd_ == TLineEnd::kCrLf ? "\r\n" : "\n");
}

void TTextWriter::Flush() {
  if (status_ == kOk && !buf_.empty()) status_ = file_.Write(buf_.data(), buf_.size());
  // The bytes go even when the write failed, so they are not tried again.
  buf_.clear();
}

int TTextWriter::Close() {
  if (!file_.IsOpen()) return status_;
  Flush();
  if (status_ == kOk) {
    status_ = file_.Commit();
  } else {
    file_.Close();
  }
  return status_;
}

}  // namespace dos
