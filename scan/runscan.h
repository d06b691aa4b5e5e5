#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scan/passfile.h"
#include "scan/passlist.h"
#include "scan/scancore.h"

namespace tv {
class TStream;
}
class TSatCollection;
class TSatellite;

// What a running scan shows. The scan window draws on the screen; tests
// keep a record.
class TScanDisplay {
public:
  virtual ~TScanDisplay() = default;
  virtual void ShowProgress(const std::string& line) = 0;
  // The non-blocking Esc test: a pending key is read; true only for Esc.
  virtual bool EscPressed() = 0;
  // The pass list now holds count entries; focus is the entry to show.
  virtual void ListChanged(int count, int focus) = 0;
  virtual void Warning(const std::vector<std::string>& lines) = 0;
  virtual void Information(const std::vector<std::string>& lines) = 0;
};

// Everything one scan works with.
struct TScanJob {
  // The satellites scanned, in this order, and whether the list they were
  // chosen from goes on after the last of them (SetScanSatellites).
  std::vector<const TSatellite*> satellites;
  bool listGoesOn = false;
  TScanSites sites;
  TScanSpan span;
  TTimeStyle style;
  TPassList* list = nullptr;
  // Each stored record's position in the file, by sequence number.
  std::vector<std::int64_t>* offsets = nullptr;
  int threads = 0;  // 0: one per core
  std::int64_t memoryReserve = 0;
  std::string fileName = kOrbitsFile;
  // How the file is made; by default a buffered file stream, created empty.
  std::function<std::unique_ptr<tv::TStream>(const std::string&)> createFile;
};

// Gives the job the chosen satellites of the list they were chosen from
// (store's ActiveSatellites), in that list's order.
void SetScanSatellites(TScanJob& job, const TSatCollection& from, std::vector<const TSatellite*> chosen);

// The scan with its file, its list and its messages: the pass list is
// emptied and refilled, orbits.tmp created anew.
TScanOutcome RunScan(const TScanJob& job, TScanDisplay& display);

// The scan's closing message when satellites were skipped: the heading,
// then their names on a few lines ("and 3 more" for the rest).
inline constexpr const char* kScanSkippedHeading = "Decayed or invalid, not scanned:";
std::vector<std::string> SkippedLines(const std::vector<std::string>& names);

// The display is redrawn at most this often while a scan runs; Esc is
// tested several times in between.
inline constexpr int kScanRedrawMs = 50;
