/*
 * Replays an installation script against a model of the target disk to find the most room it takes
 * at one moment. Copying, appending and unpacking put files on the model and removal takes them
 * off, in script order, since the order decides the peak. The figure is then written into the SP
 * lines in a second pass that splits lines the same way.
 */
#include "tools/mkdist/peakspace.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Rounds up to whole blocks: 1 and 4096 give 4096, 4097 gives 8192, and 0 stays 0.
std::uint64_t Blocks(std::uint64_t size) { return (size + kDiskBlock - 1) / kDiskBlock * kDiskBlock; }

// The command (two letters, upper case) and its first word; false for a
// comment or a line too short to be a command.
bool Command(const std::string& line, std::string& command, std::string& first, std::string& second) {
  if (line.empty() || line[0] == '#' || line.size() < 2) return false;
  command = Upper(line.substr(0, 2));
  // The third character is skipped as the separator, whatever it is: "ap part.2 whole.bin" gives
  // AP, part.2 and whole.bin.
  std::string rest = line.size() > 3 ? line.substr(3) : "";
  size_t a = rest.find_first_not_of(' ');
  rest = a == std::string::npos ? "" : rest.substr(a);
  size_t blank = rest.find(' ');
  first = rest.substr(0, blank);
  second = blank == std::string::npos ? "" : rest.substr(rest.find_first_not_of(' ', blank));
  return true;
}

// The files on the target, by name in upper case (names are DOS names).
class TTarget {
public:
  void Put(const std::string& name, std::uint64_t size) {
    std::uint64_t& have = files_[Upper(name)];
    // The new file is added before the old one is released, so the peak sees both. Writing 4096
    // bytes over a file of 8192 peaks at 12288 and settles at 4096.
    used_ += Blocks(size);
    peak_ = std::max(peak_, used_);
    used_ -= have;
    have = Blocks(size);
  }
  // Gives the room held, in whole blocks, or 0 for a name not there.
  std::uint64_t Size(const std::string& name) const {
    auto it = files_.find(Upper(name));
    return it == files_.end() ? 0 : it->second;
  }
  void Remove(const std::string& name) {
    auto it = files_.find(Upper(name));
    if (it == files_.end()) return;
    // The peak stays as it was; removal only makes room for later files.
    used_ -= it->second;
    files_.erase(it);
  }
  std::uint64_t Peak() const { return peak_; }

private:
  std::map<std::string, std::uint64_t> files_;
  std::uint64_t used_ = 0, peak_ = 0;
};

}  // namespace

bool PeakSpace(const std::vector<std::string>& lines, const TDistribution& dist, std::uint64_t& peak,
               std::string& error) {
  TTarget target;
  std::map<std::string, std::uint64_t> sources;
  for (const std::string& line : lines) {
    std::string command, first, second;
    if (!Command(line, command, first, second)) continue;
    if (command == "CP" || command == "AP") {
      std::uint64_t size = 0;
      if (!dist.fileSize(first, size)) {
        error = first + " is not in the distribution";
        return false;
      }
      const std::string name = command == "CP" ? first : second;
      // An append is reckoned as a whole new file written while the old one still exists.
      target.Put(name, command == "CP" ? size : target.Size(name) + size);
    } else if (command == "EP") {
      std::vector<TDistFile> files;
      if (!dist.archiveFiles(first, files)) {
        error = first + " is no archive of the distribution";
        return false;
      }
      // Unpacking does not take the archive off the target; it keeps counting until an RP names
      // it.
      for (const TDistFile& f : files) target.Put(f.name, f.size);
    } else if (command == "RP") {
      target.Remove(first);
    }
  }
  peak = target.Peak();
  return true;
}

std::string WithSpaceFigure(const std::vector<std::string>& lines, std::uint64_t peak) {
  char figure[32];
  // Integer division rounds up to tenths before the conversion: 1234567 becomes 13, printed as
  // 1.3, and 1200000 stays 1.2.
  std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>((peak + 99999) / 100000) / 10);
  std::string out;
  for (const std::string& line : lines) {
    std::string command, first, second;
    if (Command(line, command, first, second) && command == "SP")
      out += line.substr(0, 2) + " " + figure + "\n";
    else
      out += line + "\n";
  }
  return out;
}
