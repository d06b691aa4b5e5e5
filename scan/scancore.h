#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orbit/elements.h"
#include "orbit/propagator.h"
#include "scan/pass.h"
#include "scan/passline.h"

// The pass scan without a screen: satellites walked through a time span in
// fixed steps, the passes in which both sites see them handed on in file
// order (satellites in the order given, passes of one satellite in time
// order).

struct TScanSpan {
  double start = 0;       // day number, UTC
  double stop = 0;        // day number, UTC
  double resolution = 0;  // days
};

// Most steps a scan takes per satellite.
inline constexpr double kMaxScanSteps = 1e7;

// Why a span cannot be scanned: 0 when it can.
enum class TSpanProblem { None, Resolution, TooManySteps };
TSpanProblem CheckScanSpan(const TScanSpan& span);

// Where the passes go and who may stop the scan. Every call comes from the
// thread that called RunScanCore.
class TScanReceiver {
public:
  virtual ~TScanReceiver() = default;
  // A pass, its summary line and its file record (PassRecord), in file
  // order; the receiver may take the record's bytes. False stops the scan.
  virtual bool StorePass(const TPass& pass, const std::string& line, std::string& record) = 0;
  // The satellite (index into the list) the pass StorePass gets is of; set
  // before each call.
  int passSatellite = -1;
  // False for a receiver that has no use for a pass's points beside its
  // record: a scan on several threads then hands it passes without them
  // instead of copying up to kMaxPassPoints states a pass.
  bool wantsPoints = true;
  // How many more passes StorePass takes before it refuses one (a pass
  // list that is nearly full), asked between passes; it must refuse the
  // one after them. A scan on several threads begins no satellite whose
  // passes could only come after that refusal, and stops those that began.
  static constexpr std::size_t kNoPassLimit = SIZE_MAX;
  virtual std::size_t PassRoom() const { return kNoPassLimit; }
  // How far the scan is: the satellite being scanned (index into the list),
  // the step's time and whether both sites see it. True stops the scan
  // (Esc). With one thread it is called at every step, otherwise every few
  // milliseconds while the scan waits for the satellite in turn.
  virtual bool Progress(int satellite, double t, bool visible) = 0;
  // A scan on several threads is about to wait for the satellite in turn:
  // what the receiver can do ahead, it does now rather than at the end.
  virtual void Idle() {}
  // The satellite's orbit failed at some step (decayed, or elements no
  // model can carry): its scan ended there, the pass open at that step was
  // dropped. Comes in satellite order, after the satellite's passes.
  virtual void Skipped(int satellite, TOrbitFault fault) {
    (void)satellite;
    (void)fault;
  }
};

enum class TScanEnd {
  Completed,    // every satellite scanned
  Stopped,      // Progress asked to stop
  OutOfMemory,  // memory ran short when a satellite's scan began, or for a point
  Refused,      // StorePass returned false
};

struct TScanOutcome {
  TScanEnd end = TScanEnd::Completed;
  // The satellite being scanned when the scan ended early; its open pass
  // was not stored.
  int satellite = -1;
};

// A budget for them all, not one per satellite: a stationary satellite's
// pass of a month is more than a megabyte alone, and with a limit of its
// own each such satellite kept its worker waiting for its turn, one after
// the other, so a long scan of many of them ran little faster on many cores
// than on one.
inline constexpr std::size_t kScanHeldBudget = std::size_t{64} << 20;

struct TScanOptions {
  // Worker threads; 1 scans on the calling thread. 0 means one per core.
  int threads = 1;
  // Free memory a satellite's scan needs to begin (0 skips the test).
  std::int64_t memoryReserve = 0;
  // The model the element-set form makes propagators with; null: the
  // default factory's.
  const TPropagatorFactory* models = nullptr;
  // Bytes of records the worker threads may hold together for satellites
  // whose turn has not come before one more waits for its turn.
  std::size_t heldBudget = kScanHeldBudget;
};

// Scans the satellites with the sites over the span. Whatever the number of
// threads, the receiver sees the same passes with the same lines in the
// same order, and the same outcome for a scan that runs to its end.
// Each propagator is stepped by one thread at a time.
using TScanPropagators = std::vector<std::unique_ptr<TPropagator>>;
TScanOutcome RunScanCore(const TScanPropagators& satellites, const TScanSites& sites, const TScanSpan& span,
                         const TTimeStyle& style, const TScanOptions& options, TScanReceiver& receiver);
// The same for element sets, through options.models.
TScanOutcome RunScanCore(const std::vector<TSatElements>& satellites, const TScanSites& sites, const TScanSpan& span,
                         const TTimeStyle& style, const TScanOptions& options, TScanReceiver& receiver);

// The threads RunScanCore uses for options.threads 0.
int ScanThreads();
