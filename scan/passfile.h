#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scan/pass.h"

// orbits.tmp: the records of the passes of the last scan, in the working
// directory, for as long as the scan window is open.
inline constexpr const char* kOrbitsFile = "orbits.tmp";
inline constexpr std::size_t kOrbitsBufferSize = 16384;
// The scan writes through a larger buffer: a write call per 16 KB was
// most of what delivering the passes cost.
inline constexpr std::size_t kOrbitsWriteBufferSize = std::size_t{1} << 20;

// The pass at 0-based position sequence of the file; null when the file or
// any record up to it cannot be read. With offsets (each record's position,
// as the scan wrote them) the record is read directly.
std::unique_ptr<TPass> ReadPass(std::int32_t sequence, const std::string& fileName = kOrbitsFile,
                                const std::vector<std::int64_t>* offsets = nullptr);

// Deletes the file when it exists.
void DeleteOrbitsFile(const std::string& fileName = kOrbitsFile);
