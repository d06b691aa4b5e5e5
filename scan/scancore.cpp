#include "scan/scancore.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "orbit/numeric.h"
#include "orbit/scanstep.h"
#include "platform/dos/system.h"
#include "scan/steplight.h"
#include "scan/workerpool.h"
#include "store/site.h"

TSpanProblem CheckScanSpan(const TScanSpan& span) {
  if (!(span.resolution > 0)) return TSpanProblem::Resolution;
  double steps = (span.stop - span.start) / span.resolution;
  // A start or stop that is not a number counts as endless too.
  if (!(steps <= kMaxScanSteps)) return steps < 0 ? TSpanProblem::None : TSpanProblem::TooManySteps;
  return TSpanProblem::None;
}

int ScanThreads() {
  unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

namespace {

using TClock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

struct TGeometry {
  std::optional<TSiteSight> primary, secondary;

  explicit TGeometry(const TScanSites& sites) {
    if (sites.primary != nullptr) primary.emplace(sites.primary->FixedPos, sites.primary->MinElevation);
    if (sites.secondary != nullptr) secondary.emplace(sites.secondary->FixedPos, sites.secondary->MinElevation);
  }

  // Whether both sites see each of four states.
  void MutualFour(const TSatState* states, bool* seen) const {
    bool a[kStepLanes] = {true, true, true, true}, b[kStepLanes] = {true, true, true, true};
    if (primary) primary->SeesFour(states, a);
    if (secondary) secondary->SeesFour(states, b);
    for (int i = 0; i < kStepLanes; ++i) seen[i] = a[i] && b[i];
  }

  // How far a satellite can move and stay out of the mutual sight: out of
  // either site's. A missing site sees everything.
  double Clearance(const TVector& satFixedPos) const {
    double clear = 0;
    if (primary) clear = primary->Clearance(satFixedPos);
    if (secondary) clear = std::max(clear, secondary->Clearance(satFixedPos));
    return clear;
  }

  // Each site's cap (TSiteSight::CapOf) for a motion bound's paths: the
  // located positions lie within slack of them.
  struct TCaps {
    TSightCap primary, secondary;
  };
  TCaps CapsFor(const TMotionBound& bound) const {
    TCaps caps;
    if (!(bound.low > 0 && bound.slack < 0.1 * bound.low)) return caps;
    const double high = bound.high + bound.slack;
    if (primary) caps.primary = primary->CapOf(high);
    if (secondary) caps.secondary = secondary->CapOf(high);
    return caps;
  }

  // How far, in km along its path, a satellite located at satFixedPos (or
  // looked at there roughly) goes and is still sure to be unseen, under
  // the motion bound: the straight distance to the sight, or the arc round
  // the centre to either site's cap, which is the longer way for a
  // satellite beyond the Earth's far side. Each takes off a slack for the
  // path at either end and one for a rough look.
  double Room(const TVector& satFixedPos, const TMotionBound& bound, const TCaps& caps) const {
    double room = Clearance(satFixedPos) - 3 * bound.slack;
    // A path low km out turns by at most its length / low. The position at
    // either end, within slack of the path (two for a rough look), is
    // turned from it by at most asin(slack / low) <= pi/2 slack / low.
    double arc = 0;
    if (primary) arc = primary->ArcClearance(satFixedPos, caps.primary);
    if (secondary) arc = std::max(arc, secondary->ArcClearance(satFixedPos, caps.secondary));
    if (arc > 0) room = std::max(room, bound.low * arc - 1.5 * kPi * bound.slack);
    return room;
  }

  // How long (days) the satellite, located at satFixedPos (or looked at
  // there roughly) with its orbit plane of the unit normal given, is sure
  // to stay unseen going round its orbit: past either site's cap it comes
  // back to it only the long way round. The direction of a position within
  // two slacks of the path (a rough look) lies within asin(2 slack / low)
  // <= pi slack / low of the path's.
  double RoundTime(const TVector& satFixedPos, const TVector& normal, const TMotionBound& bound,
                   const TCaps& caps) const {
    const double margin = kPi * bound.slack / bound.low;
    double until = 0;
    if (primary) until = primary->RoundTime(satFixedPos, normal, caps.primary, bound, margin);
    if (secondary) until = std::max(until, secondary->RoundTime(satFixedPos, normal, caps.secondary, bound, margin));
    return until;
  }

  // How long (days) the satellite is sure to stay unseen while its orbit
  // plane, of the unit normal given now, keeps out of either site's cap:
  // its positions lie within planeSlack of the plane, which turns by at
  // most planeRate a day. Where it cuts both caps, minus how long it is
  // sure to go on cutting one. A missing site's cap is everywhere.
  double PlaneTime(const TVector& normal, const TMotionBound& bound, const TCaps& caps) const {
    double arc = -INFINITY;
    if (primary) arc = primary->PlaneClearance(normal, caps.primary);
    if (secondary) arc = std::max(arc, secondary->PlaneClearance(normal, caps.secondary));
    return (arc - bound.planeSlack) / bound.planeRate;
  }
};

// The span a motion bound is asked for: long enough for the longest pass
// over unseen steps, short enough for a decaying orbit's bound to stay tight.
constexpr double kBoundSpan = 1.0;  // days

// The motion bound of one satellite's scan, asked once per span.
class TMotionWindow {
public:
  // The time until which the satellite, located at tLast at satFixedPos
  // (or looked at there by LocateNear; turn is the step's), is sure to
  // stay unseen; tLast itself when unsure. The orbit plane is asked too
  // unless PlaneUntil was just asked for tLast.
  double UnseenUntil(const TPropagator& prop, double tLast, const TEarthTurn& turn, const TVector& satFixedPos,
                     const TGeometry& geometry, const TScanSpan& span, bool plane = true) {
    if (!Cover(prop, tLast, geometry, span)) return tLast;
    double unseen = plane ? PlaneTime(prop, tLast, turn, geometry) : 0;
    // The plane may say all there is to say.
    if (!(tLast + unseen >= end_)) {
      double room = geometry.Room(satFixedPos, bound_, caps_);
      if (room > 0) unseen = std::max(unseen, room / bound_.speed);
    }
    // Past the caps it goes on round the orbit, most often further still.
    TVector normal;
    if (!(tLast + unseen >= end_) && bound_.turnLo > 0 && NormalAt(prop, tLast, turn, normal))
      unseen = std::max(unseen, geometry.RoundTime(satFixedPos, normal, bound_, caps_));
    if (!(unseen > 0)) return tLast;
    return std::min(tLast + unseen, end_);
  }

  // The same from the orbit plane alone, which needs no position.
  double PlaneUntil(const TPropagator& prop, double tLast, const TEarthTurn& turn, const TGeometry& geometry,
                    const TScanSpan& span) {
    if (!Cover(prop, tLast, geometry, span)) return tLast;
    double unseen = PlaneTime(prop, tLast, turn, geometry);
    if (!(unseen > 0)) return tLast;
    return std::min(tLast + unseen, end_);
  }

private:
  // Whether a motion bound covers tLast, asked anew when the last one ends.
  bool Cover(const TPropagator& prop, double tLast, const TGeometry& geometry, const TScanSpan& span) {
    if (!(tLast >= start_ && tLast < end_)) {
      start_ = tLast;
      end_ = std::min(tLast + kBoundSpan, span.stop);
      valid_ = prop.BoundMotion(start_, end_, bound_);
      if (valid_) caps_ = geometry.CapsFor(bound_);
      planeFrom_ = start_;
    }
    return valid_;
  }

  // Not asked again while the plane is sure to cut a cap still.
  double PlaneTime(const TPropagator& prop, double tLast, const TEarthTurn& turn, const TGeometry& geometry) {
    TVector normal;
    if (!(bound_.planeRate > 0) || tLast < planeFrom_ || !NormalAt(prop, tLast, turn, normal)) return 0;
    double unseen = geometry.PlaneTime(normal, bound_, caps_);
    if (unseen > 0) return unseen;
    planeFrom_ = tLast - unseen;
    return 0;
  }

  // The plane at t, kept for the round time asked of the same step.
  bool NormalAt(const TPropagator& prop, double t, const TEarthTurn& turn, TVector& normal) {
    if (!(t == normalAt_)) {
      if (!prop.PlaneAt(t, turn, normal_)) return false;
      normalAt_ = t;
    }
    normal = normal_;
    return true;
  }

  double start_ = 0, end_ = -1;
  bool valid_ = false;
  double normalAt_ = NAN;
  TVector normal_{};
  TMotionBound bound_{};
  TGeometry::TCaps caps_{};
  double planeFrom_ = 0;
};

class TStepSink {
public:
  virtual ~TStepSink() = default;
  // After each step; true stops the satellite's scan.
  virtual bool Step(double t, bool visible) = 0;
  // A finished pass; false stops. The sink may take the points.
  virtual bool Store(TPass& pass) = 0;
  // The orbit failed; the satellite's scan ends.
  virtual void Skipped(TOrbitFault fault) = 0;
};

// One satellite through the span. The same TPass holds each pass in turn.
// The steps are located four at a time, side by side; each is then taken as
// if it came alone, so a pass, a stop or a fault falls on the same step as
// in a loop of single steps, and the steps after it are dropped. Where the
// last of them is out of sight by more than the satellite can move in the
// next steps, those steps are taken as unseen without locating them: the
// model's motion bound says no step there could be seen or fault.
TScanEnd ScanSatellite(TPropagator& prop, const TGeometry& geometry, const TScanSpan& span,
                       const std::vector<TEarthTurn>& turns, TPass& pass, TStepSink& sink) {
  pass.name = prop.Source().Name.Str();
  pass.points.clear();
  double t = span.start;
  std::size_t k = 0;
  bool inPass = false;
  double times[kStepLanes];
  TEarthTurn turnsOf[kStepLanes];
  TSatState st[kStepLanes];
  TOrbitFault faults[kStepLanes];
  bool seen[kStepLanes];
  TMotionWindow window;
  // The sidereal turn of step number i at time at, from the table when it
  // holds the step.
  auto turnOf = [&turns](std::size_t i, double at) { return i < turns.size() ? turns[i] : EarthTurn(at); };
  // After unseen steps were passed over the satellite is most often still
  // far out of sight: at the next step its orbit plane is asked first, then
  // it is looked at alone, roughly, and located four at a time only once
  // neither finds it clear.
  bool far = false;
  // The steps up to until, unseen; nullopt while the scan goes on.
  auto passOver = [&](double until) -> std::optional<TScanEnd> {
    do {
      bool stop = sink.Step(t, false);
      t += span.resolution;
      ++k;
      if (stop) return TScanEnd::Stopped;
    } while (t < until);
    if (!(t <= span.stop)) return TScanEnd::Completed;
    return std::nullopt;
  };
  for (;;) {
    if (far) {
      const TEarthTurn turn = turnOf(k, t);
      // The plane first: it needs no look at all.
      double until = window.PlaneUntil(prop, t, turn, geometry, span);
      if (!(t < until)) until = window.UnseenUntil(prop, t, turn, prop.LocateNear(t, turn), geometry, span, false);
      if (t < until) {
        if (std::optional<TScanEnd> end = passOver(until)) return *end;
        continue;
      }
      far = false;
    }
    // This step and up to three more inside the span, at the times the
    // additions below reach; a short block repeats its last step.
    int n = 0;
    double next = t;
    std::size_t kNext = k;
    do {
      times[n] = next;
      turnsOf[n] = turnOf(kNext, next);
      ++n;
      next += span.resolution;
      ++kNext;
    } while (n < kStepLanes && next <= span.stop);
    for (int i = n; i < kStepLanes; ++i) times[i] = times[n - 1], turnsOf[i] = turnsOf[n - 1];
    prop.LocateFour(times, turnsOf, st, faults);
    geometry.MutualFour(st, seen);
    for (int i = 0; i < n; ++i) {
      if (faults[i] != TOrbitFault::None) {
        pass.points.clear();
        sink.Skipped(faults[i]);
        return TScanEnd::Completed;
      }
      bool visible = seen[i];
      if (visible) {
        prop.CompleteLane(i, st[i]);
        if (pass.points.empty()) pass.elements = prop.ElementsAt(t);
        pass.points.push_back(st[i]);
      }
      inPass = visible;
      bool stop = sink.Step(t, visible);
      t += span.resolution;
      ++k;
      // Esc drops the pass being built.
      if (stop) return TScanEnd::Stopped;
      bool ended =
          (!inPass && !pass.points.empty()) || pass.points.size() >= static_cast<std::size_t>(kMaxPassPoints);
      bool past = !(t <= span.stop);
      if (ended || past) {
        // A pass still open at the stop time ends at the last step before it.
        if (!pass.points.empty()) {
          if (!sink.Store(pass)) return TScanEnd::Refused;
          pass.points.clear();
        }
        if (past) return TScanEnd::Completed;
      }
    }
    if (inPass) continue;
    double until = window.UnseenUntil(prop, times[n - 1], turnsOf[n - 1], st[n - 1].FixedPos, geometry, span);
    if (!(t < until)) continue;
    if (std::optional<TScanEnd> end = passOver(until)) return *end;
    far = true;
  }
}

bool MemoryShort(std::int64_t reserve) { return reserve > 0 && dos::MemAvail() <= reserve; }

// ---- one thread ----

class TDirectSink : public TStepSink {
public:
  // record: the room each record is made in, kept from pass to pass.
  TDirectSink(int index, const TScanSites& sites, const TStepLights& lights, const TTimeStyle& style,
              TScanReceiver& receiver, std::string& record, std::string& line)
      : index_(index), sites_(sites), lights_(lights), style_(style), receiver_(receiver), record_(record),
        line_(line) {}
  bool Step(double t, bool visible) override { return receiver_.Progress(index_, t, visible); }
  bool Store(TPass& pass) override {
    PassRecordInto(pass, record_);
    receiver_.passSatellite = index_;
    FormatPassLineInto(pass, sites_, style_, &lights_, line_);
    return receiver_.StorePass(pass, line_, record_);
  }
  void Skipped(TOrbitFault fault) override { receiver_.Skipped(index_, fault); }

private:
  int index_;
  const TScanSites& sites_;
  const TStepLights& lights_;
  const TTimeStyle& style_;
  TScanReceiver& receiver_;
  std::string& record_;
  std::string& line_;
};

TScanOutcome ScanInOrder(const TScanPropagators& satellites, const TScanSites& sites, const TStepLights& lights,
                         const TGeometry& geometry, const TScanSpan& span, const std::vector<TEarthTurn>& turns,
                         const TTimeStyle& style, const TScanOptions& options, TScanReceiver& receiver) {
  TPass pass;
  pass.points.reserve(100);
  std::string record, line;
  for (int i = 0; i < static_cast<int>(satellites.size()); ++i) {
    TScanEnd end;
    if (MemoryShort(options.memoryReserve)) {
      end = TScanEnd::OutOfMemory;
    } else {
      TDirectSink sink(i, sites, lights, style, receiver, record, line);
      try {
        end = ScanSatellite(*satellites[static_cast<std::size_t>(i)], geometry, span, turns, pass, sink);
      } catch (const std::bad_alloc&) {
        end = TScanEnd::OutOfMemory;
      }
    }
    if (end != TScanEnd::Completed) return {end, i};
  }
  return {};
}

// ---- several threads ----
//
// Workers take satellites in list order and scan them whole; the calling
// thread hands their passes to the receiver satellite by satellite, so the
// receiver sees exactly the one-thread order. Workers run at most a window
// of satellites ahead of the one being handed on, and hold a bounded amount
// of passes for a satellite whose turn has not come.
//
// A worker gathers its passes and hands them over in batches, each pass at
// once only while its satellite is the one in turn. Nobody is woken who
// does not wait: the deliverer only when it waits for the satellite in turn,
// a worker only when it waits for its own turn or for a free place.

struct TReady {
  TPass pass;
  std::string line;
  std::string record;
};
using TReadyList = std::vector<std::unique_ptr<TReady>>;

// How many satellites the workers may run ahead of the one being handed
// on. Satellites differ a hundredfold in cost (a stationary satellite in
// sight of both sites all week, a low one out of sight most of the time):
// a short window left the workers waiting behind each costly one.
int WindowFor(int threads) { return 4 * threads + 32; }

// Passes a worker gathers before handing them over, in bytes of records.
constexpr std::size_t kBatchBytes = std::size_t{64} << 10;

// Each on its own cache lines: workers write their progress at every step.
struct alignas(128) TSlot {
  TReadyList ready;
  std::size_t heldBytes = 0;
  bool finished = false;
  bool workerWaits = false;
  TScanEnd end = TScanEnd::Completed;
  TOrbitFault fault = TOrbitFault::None;
  std::condition_variable resume;
  // The worker's last step, for the progress line.
  std::atomic<double> t{0};
  std::atomic<bool> visible{false};
};

class TParallelScan {
public:
  TParallelScan(const TScanPropagators& satellites, const TScanSites& sites, const TStepLights& lights,
                const TGeometry& geometry, const TScanSpan& span, const std::vector<TEarthTurn>& turns,
                const TTimeStyle& style, const TScanOptions& options, int threads, bool wantsPoints)
      : satellites_(satellites), sites_(sites), lights_(lights), geometry_(geometry), span_(span), turns_(turns),
        style_(style),
        options_(options), wantsPoints_(wantsPoints), count_(static_cast<int>(satellites.size())),
        window_(WindowFor(threads)),
        slots_(satellites.size()) {
    // A satellite not yet begun shows the start of the span.
    for (TSlot& slot : slots_) slot.t.store(span.start);
    workers_ = TWorkerPool::Shared().Start(threads, [this] { Work(); });
  }

  ~TParallelScan() {
    StopAll();
    if (workers_) workers_->Wait();
    // The batches handed on after the last satellite began are many, and
    // freeing what other threads allocated is slow: a thread of their own
    // frees them while the caller goes on. So are the passes held for the
    // satellites a stopped scan never reached: up to the held budget, which
    // took the caller milliseconds to free.
    for (TSlot& slot : slots_)
      if (!slot.ready.empty()) spent_.push_back(std::move(slot.ready));
    if (!spent_.empty()) std::thread([spent = std::move(spent_)]() mutable { spent.clear(); }).detach();
  }

  TScanOutcome Deliver(TScanReceiver& receiver);

private:
  // What one worker has gathered for its satellite and not handed over.
  struct TGathered {
    TReadyList items;
    std::size_t bytes = 0;
    // Items the deliverer is done with, to fill again: their room (points,
    // texts, the record's bytes) is used again instead of freed and made.
    TReadyList reuse;
  };

  class TSink : public TStepSink {
  public:
    TSink(TParallelScan& scan, int index, TGathered& gathered)
        : scan_(scan), index_(index), slot_(scan.slots_[std::size_t(index)]), gathered_(gathered) {}
    bool Step(double t, bool visible) override {
      slot_.t.store(t, std::memory_order_relaxed);
      slot_.visible.store(visible, std::memory_order_relaxed);
      return scan_.stop_.load(std::memory_order_relaxed) ||
             index_ > scan_.lastUseful_.load(std::memory_order_relaxed);
    }
    bool Store(TPass& pass) override { return scan_.Hold(index_, pass, gathered_); }
    // Read by the deliverer once the slot is finished, under the lock.
    void Skipped(TOrbitFault fault) override { fault_ = fault; }
    TOrbitFault fault_ = TOrbitFault::None;

  private:
    TParallelScan& scan_;
    int index_;
    TSlot& slot_;
    TGathered& gathered_;
  };

  void Work();
  bool Hold(int index, TPass& pass, TGathered& gathered);
  // Under the lock: the gathered passes join the slot's.
  void HandOver(TSlot& slot, TGathered& gathered);
  // Under the lock: the workers waiting for room in the budget go on once
  // there is some.
  void WakeHolders();
  // Under the lock: the last satellite whose passes the receiver can still
  // take, room passes from now, as far as the passes held tell.
  void MarkLastUseful(std::size_t room);
  // Under the lock: the deliverer hears of the satellite in turn.
  void WakeDeliverer(int index) {
    if (index == current_.load(std::memory_order_relaxed) && delivererWaits_) toDeliverer_.notify_one();
  }
  void StopAll() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_.store(true);
    }
    toIdle_.notify_all();
    for (TSlot& slot : slots_) slot.resume.notify_all();
    toDeliverer_.notify_all();
  }
  void JoinAll() {
    if (workers_) workers_->Wait();
    workers_.reset();
  }

  const TScanPropagators& satellites_;
  const TScanSites& sites_;
  const TStepLights& lights_;
  const TGeometry& geometry_;
  const TScanSpan& span_;
  const std::vector<TEarthTurn>& turns_;
  const TTimeStyle& style_;
  const TScanOptions& options_;
  const bool wantsPoints_;
  const int count_;
  const int window_;

  std::mutex mutex_;
  std::condition_variable toIdle_, toDeliverer_;
  std::vector<TSlot> slots_;
  int next_ = 0;                  // the next satellite a worker takes
  std::atomic<int> current_{0};   // the satellite whose passes are being handed on; written under the lock
  int idle_ = 0;                  // workers waiting for the window to move
  std::size_t heldTotal_ = 0;     // the slots' heldBytes, together
  std::size_t heldPasses_ = 0;    // the passes in the slots, together
  int holdersWaiting_ = 0;        // workers waiting for room in that budget
  bool delivererWaits_ = false;
  // Batches the deliverer is done with. A worker frees them: freeing memory
  // another thread allocated was much of the deliverer's time, and the
  // deliverer is what the whole scan waits for.
  std::vector<TReadyList> spent_;
  // Read at every step: on cache lines of their own.
  alignas(128) std::atomic<bool> stop_{false};
  // No satellite after it begins; one that has begun stops.
  std::atomic<int> lastUseful_{INT_MAX};
  alignas(128) std::unique_ptr<TWorkerPool::TJob> workers_;
};

void TParallelScan::HandOver(TSlot& slot, TGathered& gathered) {
  heldPasses_ += gathered.items.size();
  if (slot.ready.empty()) {
    slot.ready.swap(gathered.items);
  } else {
    for (std::unique_ptr<TReady>& item : gathered.items) slot.ready.push_back(std::move(item));
  }
  gathered.items.clear();
  slot.heldBytes += gathered.bytes;
  heldTotal_ += gathered.bytes;
  gathered.bytes = 0;
}

void TParallelScan::MarkLastUseful(std::size_t room) {
  // Asked at every batch and wake: mostly the passes held are too few to
  // tell anything.
  if (room == TScanReceiver::kNoPassLimit || heldPasses_ <= room) return;
  // Every pass held is handed on unless the scan ends before it, so the
  // refusal comes at the latest with the satellite whose held passes make
  // up the room and one more.
  std::size_t held = 0;
  int last = std::min(lastUseful_.load(), count_ - 1);
  for (int i = current_.load(); i <= last; ++i) {
    held += slots_[std::size_t(i)].ready.size();
    if (held > room) {
      lastUseful_.store(i);
      return;
    }
  }
}

void TParallelScan::WakeHolders() {
  if (holdersWaiting_ == 0 || heldTotal_ > options_.heldBudget) return;
  int from = current_.load(std::memory_order_relaxed);
  int to = std::min(count_, from + window_);
  for (int i = from; i < to; ++i)
    if (slots_[std::size_t(i)].workerWaits) slots_[std::size_t(i)].resume.notify_one();
}

void TParallelScan::Work() {
  // Room for the longest pass at once: the system gives it page by page as
  // the points come, where growing it step by step made a stationary
  // satellite's month-long pass copy and map its points over and over.
  TPass pass;
  pass.points.reserve(static_cast<std::size_t>(kMaxPassPoints));
  TGathered gathered;
  std::vector<TReadyList> spent;
  for (;;) {
    // The batches the deliverer is done with are taken, outside the lock,
    // by a worker about to begin a satellite (seldom the one in turn, which
    // the deliverer waits for), and their items filled again.
    int index;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      while (!stop_.load() && next_ < count_ && next_ >= current_.load() + window_) {
        ++idle_;
        toIdle_.wait(lock);
        --idle_;
      }
      // With no satellite left, the items still to free are left for the
      // thread that frees them once the caller has gone on.
      if (stop_.load() || next_ >= count_ || next_ > lastUseful_.load()) {
        if (!gathered.reuse.empty()) spent_.push_back(std::move(gathered.reuse));
        return;
      }
      index = next_++;
      spent.swap(spent_);
    }
    for (TReadyList& batch : spent)
      for (std::unique_ptr<TReady>& item : batch) gathered.reuse.push_back(std::move(item));
    spent.clear();
    TScanEnd end;
    TOrbitFault fault = TOrbitFault::None;
    if (MemoryShort(options_.memoryReserve)) {
      end = TScanEnd::OutOfMemory;
    } else {
      TSink sink(*this, index, gathered);
      try {
        end = ScanSatellite(*satellites_[std::size_t(index)], geometry_, span_, turns_, pass, sink);
      } catch (const std::bad_alloc&) {
        end = TScanEnd::OutOfMemory;
      }
      fault = sink.fault_;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      TSlot& slot = slots_[std::size_t(index)];
      HandOver(slot, gathered);
      slot.finished = true;
      slot.fault = fault;
      // Only the worker's stop makes a satellite end Refused.
      slot.end = end == TScanEnd::Refused ? TScanEnd::Stopped : end;
      WakeDeliverer(index);
    }
  }
}

bool TParallelScan::Hold(int index, TPass& pass, TGathered& gathered) {
  std::unique_ptr<TReady> item;
  if (gathered.reuse.empty()) {
    item = std::make_unique<TReady>();
  } else {
    item = std::move(gathered.reuse.back());
    gathered.reuse.pop_back();
  }
  // The line is made in the item's own room, kept with it from pass to pass.
  FormatPassLineInto(pass, sites_, style_, &lights_, item->line);
  PassRecordInto(pass, item->record);
  item->pass.name = pass.name;
  item->pass.elements = pass.elements;
  // A copy of its own size: the worker's buffer, grown to the longest pass
  // yet, stays for the next pass. Handing that on and growing a new one
  // made a large block per pass, which the system maps and unmaps, stalling
  // every thread of the scan.
  if (wantsPoints_) {
    item->pass.points.assign(pass.points.begin(), pass.points.end());
  } else {
    item->pass.points.clear();
  }
  gathered.bytes += item->record.size();
  gathered.items.push_back(std::move(item));
  bool inTurn = index == current_.load(std::memory_order_acquire);
  if (!inTurn && gathered.bytes < kBatchBytes) return !stop_.load(std::memory_order_relaxed);
  std::unique_lock<std::mutex> lock(mutex_);
  TSlot& slot = slots_[std::size_t(index)];
  HandOver(slot, gathered);
  WakeDeliverer(index);
  // Only the satellite in turn is waited for.
  while (!stop_.load() && index != current_.load() && heldTotal_ > options_.heldBudget) {
    slot.workerWaits = true;
    ++holdersWaiting_;
    slot.resume.wait(lock);
    --holdersWaiting_;
    slot.workerWaits = false;
  }
  return !stop_.load();
}

TScanOutcome TParallelScan::Deliver(TScanReceiver& receiver) {
  TClock::time_point lastPoll = TClock::now();
  // The progress line at once. The receiver's first call also drew its
  // list: coming at the first poll, it sorted thousands of passes in the
  // middle of a short scan, on the thread the scan waits for, instead of
  // at its end, while the file's last bytes are written.
  bool escaped = receiver.Progress(0, span_.start, false);
  TReadyList batch;
  std::size_t room = receiver.PassRoom();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!escaped && current_.load() < count_) {
    int at = current_.load();
    TSlot& slot = slots_[std::size_t(at)];
    if (at > lastUseful_.load()) {
      // The receiver took more passes than its room said: no worker scans
      // this satellite, nor any after it.
      lock.unlock();
      StopAll();
      JoinAll();
      return {TScanEnd::Refused, at};
    }
    if (!slot.ready.empty()) {
      // All that is there, in one go: the workers are not kept waiting on
      // the lock while the receiver writes.
      batch.swap(slot.ready);
      heldPasses_ -= batch.size();
      heldTotal_ -= slot.heldBytes;
      slot.heldBytes = 0;
      bool wake = slot.workerWaits;
      WakeHolders();
      lock.unlock();
      if (wake) slot.resume.notify_one();
      receiver.passSatellite = at;
      for (std::size_t i = 0; i < batch.size(); ++i) {
        // The items were made on other cores: what the receiver reads of
        // the next ones is fetched while it stores this one.
        if (i + 2 < batch.size()) {
          const TReady& ahead = *batch[i + 2];
          __builtin_prefetch(&ahead.pass.elements);
          __builtin_prefetch(ahead.line.data());
          __builtin_prefetch(&ahead.record);
        }
        TReady* item = batch[i].get();
        if (!receiver.StorePass(item->pass, item->line, item->record)) {
          StopAll();
          JoinAll();
          return {TScanEnd::Refused, at};
        }
      }
      room = receiver.PassRoom();
      lock.lock();
      MarkLastUseful(room);
      spent_.push_back(std::move(batch));
      batch = TReadyList();
    } else if (slot.finished) {
      if (slot.end == TScanEnd::OutOfMemory) {
        lock.unlock();
        StopAll();
        JoinAll();
        return {TScanEnd::OutOfMemory, at};
      }
      if (slot.fault != TOrbitFault::None) {
        TOrbitFault fault = slot.fault;
        lock.unlock();
        receiver.Skipped(at, fault);
        lock.lock();
      }
      current_.store(at + 1, std::memory_order_release);
      // One more satellite may begin, and the next in turn may go on.
      if (idle_ > 0) toIdle_.notify_one();
      if (at + 1 < count_ && slots_[std::size_t(at + 1)].workerWaits) slots_[std::size_t(at + 1)].resume.notify_one();
      continue;
    } else {
      lock.unlock();
      receiver.Idle();
      lock.lock();
      delivererWaits_ = true;
      toDeliverer_.wait_for(lock, kPollInterval, [&] { return !slot.ready.empty() || slot.finished; });
      delivererWaits_ = false;
      MarkLastUseful(room);
    }
    if (TClock::now() - lastPoll >= kPollInterval) {
      lastPoll = TClock::now();
      at = current_.load();
      if (at >= count_) break;
      const TSlot& s = slots_[std::size_t(at)];
      double t = s.t.load(std::memory_order_relaxed);
      bool visible = s.visible.load(std::memory_order_relaxed);
      lock.unlock();
      bool esc = receiver.Progress(at, t, visible);
      lock.lock();
      if (esc) {
        escaped = true;
        break;
      }
    }
  }
  if (!escaped) return {};
  // Esc: the satellite in turn keeps the passes its worker finished before
  // it saw the stop; the open one and every later satellite are dropped.
  lock.unlock();
  StopAll();
  JoinAll();
  int at = current_.load();
  TSlot& slot = slots_[std::size_t(at)];
  receiver.passSatellite = at;
  for (std::unique_ptr<TReady>& item : slot.ready)
    if (!receiver.StorePass(item->pass, item->line, item->record)) return {TScanEnd::Refused, at};
  slot.ready.clear();
  if (slot.finished && slot.end == TScanEnd::OutOfMemory) return {TScanEnd::OutOfMemory, at};
  // A worker that got to the end of the span before the stop finished its
  // satellite: the stop falls on the first step of the next one.
  if (slot.finished && slot.end == TScanEnd::Completed) {
    if (slot.fault != TOrbitFault::None) receiver.Skipped(at, slot.fault);
    if (at + 1 >= count_) return {};
    return {TScanEnd::Stopped, at + 1};
  }
  return {TScanEnd::Stopped, at};
}

// The steps' turns, and the sun at each, worked out by the scan's threads
// together: on one thread they were a millisecond of a month's scan before
// any satellite could begin, and the lights, filled when a pass first
// reached them, kept workers that reached a stretch at once waiting for
// each other. Each turn and light is of its own step's time, so the tables
// are the same.
void ShareStepWork(TScanSteps& steps, const TStepLights& lights, int threads) {
  constexpr std::size_t kChunk = 2048;
  const std::size_t n = steps.times.size();
  const std::size_t chunks = (n + kChunk - 1) / kChunk;
  std::atomic<std::size_t> next{0};
  auto share = [&] {
    for (std::size_t c = next.fetch_add(1); c < chunks; c = next.fetch_add(1)) {
      std::size_t from = c * kChunk, to = std::min(n, from + kChunk);
      TurnSteps(steps, from, to);
      lights.FillSteps(from, to);
    }
  };
  int helpers = static_cast<int>(std::min<std::size_t>(std::size_t(threads), chunks)) - 1;
  if (helpers <= 0) {
    share();
    return;
  }
  // The caller takes its share too.
  std::unique_ptr<TWorkerPool::TJob> job = TWorkerPool::Shared().Start(helpers, share);
  share();
  job->Wait();
}

}  // namespace

TScanOutcome RunScanCore(const std::vector<TSatElements>& satellites, const TScanSites& sites, const TScanSpan& span,
                         const TTimeStyle& style, const TScanOptions& options, TScanReceiver& receiver) {
  const TPropagatorFactory fallback;
  const TPropagatorFactory& models = options.models != nullptr ? *options.models : fallback;
  TScanPropagators propagators;
  propagators.reserve(satellites.size());
  for (const TSatElements& e : satellites) propagators.push_back(models.Make(e));
  return RunScanCore(propagators, sites, span, style, options, receiver);
}

TScanOutcome RunScanCore(const TScanPropagators& satellites, const TScanSites& sites, const TScanSpan& span,
                         const TTimeStyle& style, const TScanOptions& options, TScanReceiver& receiver) {
  if (satellites.empty()) return {};
  TGeometry geometry(sites);
  int threads = options.threads <= 0 ? ScanThreads() : options.threads;
  threads = std::min(threads, static_cast<int>(satellites.size()));
  TScanSteps steps = threads <= 1 ? ScanSteps(span.start, span.stop, span.resolution)
                                  : ScanStepTimes(span.start, span.stop, span.resolution);
  const std::vector<TEarthTurn>& turns = steps.turns;
  const TStepLights lights(steps, sites);
  if (threads > 1) ShareStepWork(steps, lights, threads);
  if (threads <= 1) return ScanInOrder(satellites, sites, lights, geometry, span, turns, style, options, receiver);
  TParallelScan scan(satellites, sites, lights, geometry, span, turns, style, options, threads, receiver.wantsPoints);
  return scan.Deliver(receiver);
}
