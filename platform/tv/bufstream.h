#pragma once

#include <vector>

#include "platform/tv/dosstream.h"

namespace tv {

// A file stream with a buffer of the given size, for reading and for
// writing. Flush writes what is buffered; the destructor flushes too.
class TBufStream : public TDosStream {
public:
  TBufStream(const std::string& fileName, uint16_t mode, size_t bufSize);
  ~TBufStream() override;

  void Read(void* buf, size_t n) override;
  void Write(const void* buf, size_t n) override;
  int64_t GetPos() override;
  int64_t GetSize() override;
  void Seek(int64_t pos) override;
  void Truncate() override;
  void Flush() override;

  size_t BufSize() const { return buffer_.size(); }

private:
  bool FlushBuffer();

  std::vector<char> buffer_;
  int64_t pos_ = 0;        // logical position
  int64_t bufStart_ = 0;   // file position of buffer_[0]
  size_t bufLen_ = 0;      // valid bytes in buffer_
  bool dirty_ = false;     // buffer_ holds bytes still to be written
};

}  // namespace tv
