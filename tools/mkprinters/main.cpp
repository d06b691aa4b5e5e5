// mkprinters <source.txt> <printers.dat>: builds the printer list the
// program ships from its readable source.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/mkprinters/printersource.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkprinters <source.txt> <printers.dat>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "mkprinters: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const TPrinterSourceResult parsed = ParsePrinterSource(text.str());
  if (!parsed.ok()) {
    std::cerr << argv[1] << ": " << parsed.error << "\n";
    return 1;
  }
  const std::string bytes = BuildPrinterList(parsed.records);
  // Written beside the target and renamed, so a failed build never leaves
  // a half list behind.
  const std::string temp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      std::cerr << "mkprinters: cannot write " << temp << "\n";
      std::remove(temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::cerr << "mkprinters: cannot replace " << argv[2] << "\n";
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
