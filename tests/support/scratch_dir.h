#pragma once
// Scratch directories and whole-file reads and writes for tests and benchmarks.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace owttest {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file with bytes.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh, empty directory of its own under the temporary folder, made the
// current directory while the object lives; afterwards the old current
// directory is back and the scratch one is gone with all it holds.
class TScratchDir {
public:
  explicit TScratchDir(const std::string& prefix) {
    std::string templ = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot make a directory like " + templ);
    path_ = templ;
    old_ = std::filesystem::current_path();
    Enter();
  }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  ~TScratchDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  // For work done in several visits (benchmarks made once, timed often).
  void Enter() const { std::filesystem::current_path(path_); }
  void Leave() const { std::filesystem::current_path(old_); }

private:
  std::filesystem::path path_, old_;
};

}  // namespace owttest
