// owtsfx: the extractor at the front of every self-extracting archive of
// the distribution. It reads the files appended to its own executable and
// writes them into the current folder; its exit code is 0 or a DOS code
// (see sfxarchive.h). "--keep PATTERN" (any number of times) names files
// that are never replaced when they exist: the installer passes the user's
// own files.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/mkdist/sfxarchive.h"
#include "tools/mkdist/sfxextract.h"

int main(int argc, char** argv) {
  std::vector<std::string> keep;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--keep") keep.push_back(argv[i + 1]);
  std::ifstream self("/proc/self/exe", std::ios::binary);
  if (!self) {
    std::cerr << "Cannot read the archive.\n";
    return kArchiveTruncated;
  }
  std::string bytes((std::istreambuf_iterator<char>(self)), std::istreambuf_iterator<char>());
  std::vector<TArchiveEntry> entries;
  if (int rc = ReadArchive(bytes, entries); rc != 0) {
    std::cerr << (rc == kArchiveTruncated ? "The archive is cut short or holds no files.\n"
                                          : "The archive is damaged.\n");
    return rc;
  }
  std::cout << "Extracting " << entries.size() << " files\n";
  int rc = ExtractArchive(entries, std::cin, std::cout, keep);
  if (rc != 0) std::cerr << "Could not write the files (DOS error " << rc << ").\n";
  return rc;
}
