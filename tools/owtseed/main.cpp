// owtseed <samples folder>: seeds the current directory as the program seeds
// a new data folder on its first start (app/first_start.h): nothing happens
// when it already holds a database or settings. Exit code 0 unless a file
// that was to be written could not be.
#include <cstdio>

#include "app/first_start.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: owtseed <samples folder>\n");
    return 2;
  }
  TSeedResult r = SeedDataFolder(argv[1], "");
  for (const std::string& line : r.lines) std::printf("owtseed: %s\n", line.c_str());
  return r.ok ? 0 : 1;
}
