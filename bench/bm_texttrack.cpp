// Text tracking: one step's recompute and redraw, and the CPU an open text
// track window uses in real time and in stepped mode.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "orbit/observer.h"
#include "platform/tv/cursesscreen.h"
#include "platform/tv/headless.h"
#include "platform/tv/tv.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "bench/track_world.h"
#include "tests/support/null_terminal.h"
#include "texttrack/texttrack.h"

namespace {

constexpr double kRad = 3.14159265358979323846 / 180;

// Settings and lists for a low satellite and two sites under its track.
void SetUpTrack(bool realTime) {
  // Called before the assignments, so that the benchmark's own values stand over whatever it puts
  // into the shared Params.
  NewParams(Params);
  Params.PrimarySatName = "BENCHSAT";
  Params.PrimarySiteName = "NORTH";
  Params.SecondarySiteName = "SOUTH";
  Params.TrackRealTime = realTime ? 1 : 0;
  Params.TrackStartTime = 19723.25;
  // Times here are in days, so this step is one second; the start at 19723.25 lies six hours after
  // the elements' epoch of 19723.0.
  Params.TrackInterval = 1.0 / 86400;
  TSatElements e;
  e.Name = "BENCHSAT";
  e.Epoch = 19723.0;
  e.Inclination = 51.6 * kRad;
  e.AscNode = 300 * kRad;
  e.Eccentricity = 0.0005;
  e.ArgPerigee = 90 * kRad;
  e.MeanAnomaly = 10 * kRad;
  e.MeanMotion = 15.5;
  MasterSatList = std::make_unique<TSatCollection>(10, 5);
  MasterSiteList = std::make_unique<TSiteCollection>(10, 5);
  MasterSatList->Insert(new TSatellite(e, 145.8, 437.8, false));
  MasterSiteList->Insert(new TSite("NORTH", TVector{44 * kRad, 154 * kRad, 0.1}, 0, false));
  MasterSiteList->Insert(new TSite("SOUTH", TVector{31 * kRad, 144 * kRad, 0.2}, 0, false));
}

void TearDownTrack() {
  MasterSatList.reset();
  MasterSiteList.reset();
}

void BM_TextTrackStep(benchmark::State& state) {
  tv::THeadlessScreen::Install(80, 25);
  SetUpTrack(false);
  {
    tv::TApplication app;
    TSatellite* sat = MasterSatList->FindName("BENCHSAT");
    auto* d = new TTextTrackDialog(Params, *sat, MasterSiteList->FindName("NORTH"), MasterSiteList->FindName("SOUTH"),
                                   Params.TrackStartTime);
    tv::TProgram::deskTop->Insert(d);
    for (auto _ : state) {
      tv::Message(tv::TProgram::deskTop, tv::evBroadcast, tv::cmClockTick, nullptr);
      benchmark::DoNotOptimize(tv::TScreen::Cells().data());
    }
  }
  tv::TScreen::Close();
  TearDownTrack();
}
BENCHMARK(BM_TextTrackStep)->Unit(benchmark::kMicrosecond);


// The program's idle processing, closing the window after the measured span.
class TTimedTrackApp : public tv::TApplication {
public:
  void Idle() override {
    tv::TApplication::Idle();  // ticks the window
    if (tv::ClockTickSubscribers() > 0) {
      ++ticks;
      if (std::chrono::steady_clock::now() >= end && TopView()) TopView()->EndModal(tv::cmCancel);
    }
  }
  std::chrono::steady_clock::time_point end;
  long ticks = 0;
};

// CPU time of the whole process, all threads together, in seconds.
double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Arg 1: real time from the clock; 0: stepped, one interval per tick.
void BM_TextTrackCpu(benchmark::State& state) {
  const bool realTime = state.range(0) != 0;
  owttest::TNullTerminal term;
  if (!term.out || !term.in) {
    state.SkipWithError("no pipe");
    return;
  }
  tv::TScreen::Open(tv::CreateTerminalScreen(term.out, term.in));
  SetUpTrack(realTime);
  // Real time from the set's own time, not the host's date: a set that looks
  // old would stop the run at its box.
  const dos::TUserClock clock = BenchClockAt(Params.TrackStartTime);
  const dos::TScopedClock useClock(clock);
  double percent = 0, rate = 0;
  {
    TTimedTrackApp app;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      app.end = start + std::chrono::seconds(10);
      const double cpu0 = CpuSeconds();
      ExecTextTrack();
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      percent = 100.0 * (CpuSeconds() - cpu0) / wall;
      rate = app.ticks / wall;
    }
  }
  tv::TScreen::Close();
  TearDownTrack();
  state.counters["cpu_percent"] = percent;
  state.counters["ticks_per_s"] = rate;
  std::fprintf(stderr, "text track window, %s, over 10 s: %.3f %% of one core, %.1f ticks/s\n",
               realTime ? "real time" : "stepped", percent, rate);
}
BENCHMARK(BM_TextTrackCpu)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
