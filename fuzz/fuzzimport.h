#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/import.h"

// A broken rule ends the run: the fuzzer keeps the input that did it.
inline void Check(bool ok) {
  if (!ok) std::abort();
}

// An import's progress with no screen, no Esc and memory to spare.
class TFuzzProgress : public TImportProgress {
public:
  void SetStatusLine(const std::string&, int) override {}
  bool EscPressed() override { return false; }
  std::int64_t MemAvail() override { return 1 << 30; }
};
