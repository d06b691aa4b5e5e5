#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The room an installation script needs on the program's drive at its
// fullest: copied files, archives together with the files they unpack, and
// what removal gives back, each file taking whole blocks. A file written over
// one that exists needs room for both until it takes the old one's place.

struct TDistFile {
  std::string name;
  std::uint64_t size = 0;
};

struct TDistribution {
  // The size of a file of the distribution; false when there is none.
  std::function<bool(const std::string& name, std::uint64_t& size)> fileSize;
  // The files an archive of the distribution unpacks; false when it is none.
  std::function<bool(const std::string& name, std::vector<TDistFile>& files)> archiveFiles;
};

inline constexpr std::uint64_t kDiskBlock = 4096;

// The peak for the script's program lines (CP, AP, EP, RP); false with a
// message in `error` when a file they name is not in the distribution.
bool PeakSpace(const std::vector<std::string>& lines, const TDistribution& dist, std::uint64_t& peak,
               std::string& error);

// The script with the figure of every SP line set to the peak in megabytes
// (10^6 bytes, as the installer counts them), rounded up to a tenth.
std::string WithSpaceFigure(const std::vector<std::string>& lines, std::uint64_t peak);
