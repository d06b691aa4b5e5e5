#pragma once

#include <string>

#include "platform/dos/file.h"
#include "platform/tv/stream.h"

namespace tv {

// A stream on a DOS file, unbuffered. A failed open leaves status
// stInitError with the DOS code in errorInfo.
class TDosStream : public TStream {
public:
  TDosStream(const std::string& fileName, uint16_t mode);
  ~TDosStream() override;

  void Read(void* buf, size_t n) override;
  void Write(const void* buf, size_t n) override;
  int64_t GetPos() override;
  int64_t GetSize() override;
  void Seek(int64_t pos) override;
  void Truncate() override;

  // For stCreateReplacing streams: flush, make the file durable and put it
  // in place of the named file. Any earlier failure skips the replacement
  // and leaves the named file untouched. Returns the final status.
  virtual int Commit();

protected:
  dos::TFile file_;
};

}  // namespace tv
