// mkman TEMPLATE OUT: the man page from its template, the line
// `.\" option list` replaced by the option list that --help shows too.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/usage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: mkman TEMPLATE OUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "mkman: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::ostringstream page;
  bool placed = false;
  for (std::string line; std::getline(in, line);) {
    if (line == ".\\\" option list") {
      page << ManOptionList();
      placed = true;
    } else {
      page << line << '\n';
    }
  }
  if (!placed) {
    std::cerr << "mkman: " << argv[1] << " has no .\\\" option list line\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page.str();
  out.close();
  if (!out) {
    std::cerr << "mkman: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
