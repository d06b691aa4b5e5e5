/*
 * Puts the stream interface on a DOS file and turns DOS result codes into stream errors. Each
 * operation first looks at status, so after a failure later reads give zeros, writes and seeks do
 * nothing, and the position and size are -1. A caller can therefore run a whole series of calls
 * and check status once at the end.
 */
#include "platform/tv/dosstream.h"

#include <cstring>

#include "platform/dos/doserror.h"

namespace tv {

TDosStream::TDosStream(const std::string& fileName, uint16_t mode) {
  // Stays in force for a mode the switch does not know, so such a stream starts with stInitError.
  int rc = dos::kInvalidFunction;
  switch (mode) {
    case stCreate: rc = file_.Create(fileName); break;
    case stRewrite: rc = file_.Rewrite(fileName); break;
    case stOpenRead: rc = file_.Open(fileName, dos::TOpenMode::kRead); break;
    case stOpenWrite: rc = file_.Open(fileName, dos::TOpenMode::kWrite); break;
    case stOpen: rc = file_.Open(fileName, dos::TOpenMode::kReadWrite); break;
    case stCreateReplacing: rc = file_.CreateReplacing(fileName); break;
    default: break;
  }
  if (rc != dos::kOk) Error(stInitError, rc);
}

TDosStream::~TDosStream() = default;

void TDosStream::Read(void* buf, size_t n) {
  if (status != stOk) {
    std::memset(buf, 0, n);
    return;
  }
  size_t got = 0;
  int rc = file_.Read(buf, n, got);
  // A short read is an error too, and the bytes that did arrive are zeroed with the rest. The code
  // passed on is then kOk, which tells it from a DOS failure.
  if (rc != dos::kOk || got < n) {
    std::memset(buf, 0, n);
    Error(stReadError, rc);
  }
}

void TDosStream::Write(const void* buf, size_t n) {
  if (status != stOk) return;
  if (int rc = file_.Write(buf, n); rc != dos::kOk) Error(stWriteError, rc);
}

int64_t TDosStream::GetPos() {
  int64_t pos = -1;
  if (status != stOk) return -1;
  if (int rc = file_.Position(pos); rc != dos::kOk) {
    Error(stError, rc);
    return -1;
  }
  return pos;
}

int64_t TDosStream::GetSize() {
  int64_t size = -1;
  if (status != stOk) return -1;
  if (int rc = file_.Size(size); rc != dos::kOk) {
    Error(stError, rc);
    return -1;
  }
  return size;
}

void TDosStream::Seek(int64_t pos) {
  if (status != stOk) return;
  if (int rc = file_.Seek(pos); rc != dos::kOk) Error(stError, rc);
}

void TDosStream::Truncate() {
  if (status != stOk) return;
  if (int rc = file_.Truncate(); rc != dos::kOk) Error(stError, rc);
}

int TDosStream::Commit() {
  // Must come before the status test, so that a failure while flushing also stops the replacement.
  Flush();
  if (status != stOk) {
    file_.Close();  // a replacing file is thrown away
    return status;
  }
  if (int rc = file_.Commit(); rc != dos::kOk) Error(stWriteError, rc);
  return status;
}

}  // namespace tv
