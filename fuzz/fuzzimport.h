#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzzcheck.h"
#include "import/import.h"

// An import's progress with no screen, no Esc and memory to spare.
class TFuzzProgress : public TImportProgress {
public:
  void SetStatusLine(const std::string&, int) override {}
  bool EscPressed() override { return false; }
  std::int64_t MemAvail() override { return 1 << 30; }
};
