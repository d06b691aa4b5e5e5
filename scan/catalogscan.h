#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scan/scancore.h"
#include "store/catalog.h"

// The pass scan over catalog entries, on the scan's own core: the entries
// go through it a batch at a time, so any number of them is scanned in the
// memory of one batch, and each pass is handed on as it is found, never
// held with the others.

class TCatalogPassSink {
public:
  virtual ~TCatalogPassSink() = default;
  // A pass of the entry (an index into the catalog), with its summary
  // line; entries in the order given, passes of one in time order. False
  // stops the scan.
  virtual bool Pass(std::uint32_t entry, const TPass& pass, const std::string& line) = 0;
  // Asked every few milliseconds; true stops the scan (Esc).
  virtual bool StopRequested() { return false; }
  // The entry was not scanned, or not to the end: its set is none the
  // program can run, or its orbit failed (it decayed).
  virtual void Skipped(std::uint32_t entry) { (void)entry; }
};

struct TCatalogScanResult {
  TScanEnd end = TScanEnd::Completed;
  std::size_t scanned = 0;  // entries whose scan began
  std::int64_t passes = 0;
};

// Entries per batch.
inline constexpr std::size_t kCatalogScanBatch = 1024;

// threads: 0 for one per core.
TCatalogScanResult RunCatalogScan(const TCatalog& catalog, const std::vector<std::uint32_t>& entries,
                                  const TScanSites& sites, const TScanSpan& span, const TTimeStyle& style,
                                  int threads, TCatalogPassSink& sink);
