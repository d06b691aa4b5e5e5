#pragma once

#include <string>

#include "store/published.h"
#include "store/satcollection.h"

// msats.ext, the companion file beside msats.dat: for each satellite whose
// elements came from a published set, what the set says beyond the record
// (TPublishedSet), keyed by catalog number and name together with the
// elements as imported. msats.dat keeps its bytes; the companion is read and
// written with it (ReadSatFile / WriteSatFile), replaced whole through a
// temporary file.
//
// Importers fill it with AttachPublished right after they store a set's
// elements in a satellite. Whoever needs the data asks the satellite
// (TSatellite::Published), which gives it only while the elements are still
// the imported ones. A missing file reads as no data: every satellite runs
// without its published set (SGP4 with B* = 0); a damaged one gives what is
// still whole, and is kept under a backup name before it is replaced.

// The companion of msats.dat.
inline constexpr const char* kCompanionFileName = "msats.ext";

// "msats.dat" -> "msats.ext": the same name with the extension .ext.
std::string CompanionFileName(const std::string& satFileName);

// The satellite's published set is now `set`, for its present elements.
void AttachPublished(TSatellite& sat, const TPublishedSet& set);
// The satellite runs without one from now on.
void DetachPublished(TSatellite& sat);

// How the last read of the companion file went, for the start to tell and
// for the file to be kept before a write replaces it.
struct TCompanionLoad {
  bool damaged = false;  // the file failed its check: only records whose own check held were taken
  int kept = 0;          // satellites that got their record
  int unmatched = 0;     // whole records no satellite of the list has (another database's file)
};

// Gives each satellite of the list the companion record of its catalog
// number and name, when the record's elements are the satellite's (every
// other satellite loses what it had). 0, or a stream status when the file
// is missing, damaged or of another kind; a damaged file still gives the
// records whose own check holds.
int ReadCompanionFile(const std::string& fileName, TSatCollection& list, TCompanionLoad* load = nullptr);

// Writes the records of the satellites whose published set still belongs to
// them. A list with none writes no new file, but replaces one that exists.
// 0, or a stream status with the DOS code in dosError; on failure the file
// stays as it was.
int WriteCompanionFile(const std::string& fileName, const TSatCollection& list, int* dosError = nullptr);

// The bytes of the file: "MSATSEXT", a 16-bit version (2), a 32-bit record
// count, the records, then a CRC-32 of every byte before it. Each record is
// a 16-bit length of what follows, a CRC-32 of the rest of the record
// (from version 2), then the name (length byte + 30), the
// catalog text (length byte + 5), the nine elements as imported (doubles, in
// record order), the 32-bit catalog number, B*, the two derivatives
// (doubles), the epoch year (16 bits) and day (double). A later version may
// add fields at the end of a record; readers pass over what they do not know.
inline constexpr const char kCompanionMagic[9] = "MSATSEXT";
inline constexpr std::uint16_t kCompanionVersion = 2;
