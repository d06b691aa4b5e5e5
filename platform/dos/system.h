#pragma once

#include <cstdint>
#include <string>

namespace dos {

// Free bytes on a drive (0 = current drive, 1 = A:, ...); -1 for an invalid
// drive, as DOS has it.
int64_t DiskFree(int drive);
int64_t DiskSize(int drive);

// Free memory in bytes: the host's available memory, or the value of the
// environment variable OWT_MEMAVAIL when set (so the low-memory paths can be
// tested).
int64_t MemAvail();

// An environment variable's value, empty when unset.
std::string GetEnv(const std::string& name);

}  // namespace dos
