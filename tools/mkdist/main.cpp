// mkdist: builds the distribution's self-extracting archives.
//
//   mkdist archive EXTRACTOR OUT ENTRY...
//       OUT becomes the extractor followed by the files. An ENTRY is a
//       file (stored under its own name) or NAME=FILE (stored as NAME,
//       such as MAPS\world.smw=build/dist/maps/world.smw).
//   mkdist list ARCHIVE
//       prints the stored names and sizes after checking every file.
//   mkdist space SCRIPT OUT FOLDER
//       OUT becomes the installation script with its SP figure set to the
//       room the script needs at its fullest, reckoned from the files and
//       archives in FOLDER (the distribution).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/mkdist/peakspace.h"
#include "tools/mkdist/sfxarchive.h"

namespace {

// Reads the whole file unchanged in binary mode. An empty file is a success; after a failure the
// contents of bytes are not to be used.
bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Only the forward slash separates here: build/a.txt gives a.txt, and a path without one comes
// back whole.
std::string BaseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Exit code 2 marks a wrong command line, while the commands themselves return 1 when they fail.
int Usage() {
  std::cerr << "usage: mkdist archive EXTRACTOR OUT [NAME=]FILE...\n"
               "       mkdist list ARCHIVE\n"
               "       mkdist space SCRIPT OUT FOLDER\n";
  return 2;
}

// Collects and checks every entry in memory before writing, so a bad entry leaves an existing OUT
// untouched.
int MakeArchive(const std::string& stubPath, const std::string& out, const std::vector<std::string>& fileArgs) {
  std::string stub;
  if (!ReadFile(stubPath, stub)) {
    std::cerr << "mkdist: cannot read " << stubPath << "\n";
    return 1;
  }
  std::vector<TArchiveEntry> entries;
  for (const std::string& fileArg : fileArgs) {
    // The first equals sign splits the argument, so MAPS/a.smw=build/a.smw stores build/a.smw as
    // MAPS\a.smw. A plain path that contains one itself must be given in the NAME=FILE form.
    std::size_t eq = fileArg.find('=');
    TArchiveEntry e;
    std::string file = eq == std::string::npos ? fileArg : fileArg.substr(eq + 1);
    e.name = eq == std::string::npos ? BaseName(fileArg) : fileArg.substr(0, eq);
    for (char& c : e.name)
      if (c == '/') c = '\\';  // stored as DOS names
    // ReadArchive applies the same test and calls the archive damaged if a name fails it, so such
    // a name must be refused here.
    if (!IsSafeEntryName(e.name)) {
      std::cerr << "mkdist: " << e.name << " is not a name inside the target folder\n";
      return 1;
    }
    struct stat st;
    // The stat call keeps out folders and devices and supplies the permission bits used below.
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadFile(file, e.data)) {
      std::cerr << "mkdist: cannot read " << file << "\n";
      return 1;
    }
    // The archive stores sizes in 32 bits, and ArchivePayload would cut a larger one without
    // notice.
    if (e.data.size() > 0xFFFFFFFFu) {
      std::cerr << "mkdist: " << file << " is too large\n";
      return 1;
    }
    // One execute bit of the three is enough for 0755. Reducing modes to two values keeps the
    // builder's umask out of the archive.
    e.mode = (st.st_mode & 0111) ? 0755 : 0644;
    entries.push_back(std::move(e));
  }
  // The temporary file lies beside OUT, so the rename stays on one file system and replaces OUT in
  // one step; a failed write leaves the old one in place.
  std::string temp = out + ".tmp";
  {
    // The inner block closes the stream before the file's mode is changed and it is renamed.
    std::ofstream o(temp, std::ios::binary | std::ios::trunc);
    // The extractor's length goes into the trailer as the offset of the first file, so the payload
    // must follow it directly.
    o << stub << ArchivePayload(entries, stub.size());
    if (!o.flush()) {
      std::cerr << "mkdist: cannot write " << out << "\n";
      std::remove(temp.c_str());
      return 1;
    }
  }
  chmod(temp.c_str(), 0755);
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::cerr << "mkdist: cannot write " << out << "\n";
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}

int List(const std::string& path) {
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    std::cerr << "mkdist: cannot read " << path << "\n";
    return 1;
  }
  std::vector<TArchiveEntry> entries;
  // The whole archive is verified before the first name is printed, so a damaged one yields no
  // partial list.
  if (int rc = ReadArchive(bytes, entries); rc != 0) {
    std::cerr << "mkdist: " << path << (rc == kArchiveTruncated ? " is cut short or no archive\n" : " is damaged\n");
    return 1;
  }
  for (const TArchiveEntry& e : entries) std::cout << e.name << " " << e.data.size() << "\n";
  return 0;
}

int Space(const std::string& scriptPath, const std::string& out, const std::string& folder) {
  std::string text;
  if (!ReadFile(scriptPath, text)) {
    std::cerr << "mkdist: cannot read " << scriptPath << "\n";
    return 1;
  }
  std::vector<std::string> lines;
  // Splits at line feeds and drops a carriage return before them: "A\r\nB" gives A and B. A last
  // line without a line feed still counts, and a final line feed adds no empty line.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  TDistribution dist;
  // These callbacks hold folder by reference, so dist must not outlive this call.
  dist.fileSize = [&](const std::string& name, std::uint64_t& size) {
    struct stat st;
    if (stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<std::uint64_t>(st.st_size);
    return true;
  };
  dist.archiveFiles = [&](const std::string& name, std::vector<TDistFile>& files) {
    std::string bytes;
    std::vector<TArchiveEntry> entries;
    // Sizes come from the unpacked entries, so an archive that fails its checks is refused rather
    // than reckoned in part.
    if (!ReadFile(folder + "/" + name, bytes) || ReadArchive(bytes, entries) != 0) return false;
    for (const TArchiveEntry& e : entries) files.push_back({e.name, e.data.size()});
    return true;
  };
  std::uint64_t peak = 0;
  std::string error;
  if (!PeakSpace(lines, dist, peak, error)) {
    std::cerr << "mkdist: " << error << "\n";
    return 1;
  }
  // The script is fully in memory and its peak known before OUT is opened, so a script that cannot
  // be reckoned leaves OUT as it was.
  std::ofstream o(out, std::ios::binary | std::ios::trunc);
  o << WithSpaceFigure(lines, peak);
  if (!o.flush()) {
    std::cerr << "mkdist: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Three arguments are enough: with no entries the result is an archive of no files.
  if (args.size() >= 3 && args[0] == "archive")
    return MakeArchive(args[1], args[2], std::vector<std::string>(args.begin() + 3, args.end()));
  if (args.size() == 2 && args[0] == "list") return List(args[1]);
  if (args.size() == 4 && args[0] == "space") return Space(args[1], args[2], args[3]);
  return Usage();
}
