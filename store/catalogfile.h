#pragma once

#include <cstdint>
#include <string>

#include "store/catalog.h"

// catalog.dat, the catalog's file beside msats.dat. It is replaced whole
// through a temporary file, so a crash or a full disk leaves the last one
// whole; a file that fails its check is refused whole, never half read.

inline constexpr const char* kCatalogFileName = "catalog.dat";

// Reads the file into catalog (which is emptied first): 0, tv::stInitError
// when there is none, a DOS code when it cannot be read, or kCatalogDamaged
// when the bytes are no whole catalog. The catalog stays empty unless 0.
inline constexpr int kCatalogDamaged = -100;
int ReadCatalogFile(const std::string& fileName, TCatalog& catalog);

// Writes it: 0, or a stream status with the DOS code in dosError; on
// failure the file stays as it was.
int WriteCatalogFile(const std::string& fileName, const TCatalog& catalog, int* dosError = nullptr);

// The bytes: "OWTCATLG", a 16-bit version (1), the 16-bit count of sources
// and each source's name (16-bit length, characters), a 32-bit count of
// entries, the entries, then a CRC-32 of every byte before it. An entry is
// a 32-bit length of what follows, then: the catalog number (32 bits); the
// texts OBJECT_NAME, OBJECT_ID, EPOCH, CENTER_NAME, REF_FRAME, TIME_SYSTEM,
// MEAN_ELEMENT_THEORY, CLASSIFICATION_TYPE, DECAY_DATE (each a 16-bit length
// and the characters); the epoch in microseconds (64 bits); MEAN_MOTION,
// ECCENTRICITY, INCLINATION, RA_OF_ASC_NODE, ARG_OF_PERICENTER,
// MEAN_ANOMALY, REV_AT_EPOCH, BSTAR, MEAN_MOTION_DOT, MEAN_MOTION_DDOT
// (doubles); EPHEMERIS_TYPE and ELEMENT_SET_NO (32 bits, signed); the
// source (16 bits), the download time (64 bits, microseconds), the flags
// (8 bits: 1 decayed), and the groups (16-bit count, 16 bits each). A later
// version may add fields at the end of an entry; readers pass over them.
inline constexpr const char kCatalogMagic[9] = "OWTCATLG";
inline constexpr std::uint16_t kCatalogVersion = 1;
