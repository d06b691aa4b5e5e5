#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// The readers take DOS file names, so each input goes to a file in a
// scratch directory that the fuzzer works in.
inline const std::string& FuzzDir() {
  static const std::string dir = [] {
    const char* shm = access("/dev/shm", W_OK) == 0 ? "/dev/shm/owt_fuzz_XXXXXX" : "/tmp/owt_fuzz_XXXXXX";
    std::string templ = shm;
    if (mkdtemp(templ.data()) == nullptr || chdir(templ.c_str()) != 0) std::abort();
    return templ;
  }();
  return dir;
}

inline void WriteInput(const char* name, const uint8_t* data, size_t size) {
  FuzzDir();
  FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// What a reader or writer left in a file of the scratch directory; empty
// when there is none.
inline std::string ReadAll(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
