#pragma once

#include <cstdlib>

// A broken rule ends the run: the fuzzer keeps the input that did it.
inline void Check(bool ok) {
  if (!ok) std::abort();
}
