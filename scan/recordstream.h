#pragma once

#include <string>

#include "platform/tv/stream.h"

// A write-only stream into memory: a pass record is built field by field
// here, where it is found, and reaches the file as one block.
class TRecordStream : public tv::TStream {
public:
  void Read(void* buf, size_t n) override;
  void Write(const void* buf, size_t n) override {
    if (status == tv::stOk) bytes.append(static_cast<const char*>(buf), n);
  }
  int64_t GetPos() override { return static_cast<int64_t>(bytes.size()); }
  int64_t GetSize() override { return static_cast<int64_t>(bytes.size()); }
  void Seek(int64_t) override { Error(tv::stError, 0); }
  void Truncate() override { Error(tv::stError, 0); }

  std::string bytes;
};
