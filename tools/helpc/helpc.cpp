// helpc: compiles plain-text help sources into the framework's help file.
//   helpc OUTPUT.HLP SOURCE.txt [SOURCE.txt ...]
// Errors go to standard error as "file:line: message"; on any error nothing
// is written and the exit status is 1. The output is written beside the
// target and renamed over it, so a failed build never leaves half a file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "platform/tv/helpfile.h"
#include "platform/tv/helpsource.h"
#include "platform/tv/helpsourcefiles.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: helpc OUTPUT.HLP SOURCE.txt [SOURCE.txt ...]\n";
    return 2;
  }
  std::vector<tv::THelpSource> sources;
  if (std::string failed; !tv::ReadHelpSourceFiles({argv + 2, argv + argc}, sources, failed)) {
    std::cerr << failed << ": cannot open\n";
    return 1;
  }
  tv::THelpCompileResult result = tv::CompileHelpSource(sources);
  for (const auto& e : result.errors) std::cerr << e << "\n";
  if (!result.Ok()) return 1;

  std::vector<uint8_t> bytes = tv::WriteHelpData(result.data);
  std::string target = argv[1];
  std::string temp = target + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::cerr << temp << ": cannot write\n";
      std::remove(temp.c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::cerr << target << ": " << ec.message() << "\n";
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
