#pragma once

#include <cstdint>

// The program keeps more than this many bytes of memory free; loading,
// saving, importing, adding and scanning test it first.
inline constexpr std::int64_t kMemoryReserve = 30000;

// Result code of an operation refused for want of memory.
inline constexpr int kOutOfMemory = 999;
