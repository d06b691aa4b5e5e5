/*
 * Answers reads with zeros and an error.
 */
#include "scan/recordstream.h"

#include <cstring>

// Zeroing leaves no stale bytes in buf.
void TRecordStream::Read(void* buf, size_t n) {
  std::memset(buf, 0, n);
  Error(tv::stReadError, 0);
}
