// One turn of the graphic track screen with a full database of satellites:
// propagation, the track view's elements in XOR, the site windows and the
// time box.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <numbers>
#include <string>

#include "bench/track_world.h"
#include "graphics/controlbox.h"
#include "graphics/globelist.h"
#include "graphics/satname.h"
#include "graphics/track.h"
#include "platform/bgi/backend.h"
#include "platform/bgi/graph.h"
#include "platform/dos/path.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"

namespace {

constexpr double kRad = std::numbers::pi / 180;

void OpenTrackWorld(int satellites, bool mercator) {
  // A graph that is already open is kept, so successive frame cases draw on the same headless
  // screen instead of opening a new one.
  if (!bgi::GraphOpen()) {
    bgi::SelectBackend(bgi::TBackendKind::Headless);
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
  }
  // This must come before the settings below, since it resets Params as a whole.
  NewParams(Params);
  Params.MapPath = ".\\no-maps\\";
  Params.TrackStartTime = 19802.5;
  Params.TrackInterval = 10.0 / 86400;
  Params.TrackRealTime = 0;
  Params.TrackMercator = mercator ? 1 : 0;
  Params.TrackFootprint = kModeSingle;
  Params.TrackSpaceTrack = kModeSingle;
  Params.TrackGroundTrack = kModeSingle;
  Params.TrackAltLine = kModeSingle;
  Params.TrackLosLine = kModeSingle;
  Params.TrackSatNamesOk = 1;
  Params.TrackSunOk = 1;
  Params.TrackSiteBoxOk = 1;
  // Needs TrackStartTime already set, as it becomes each satellite's epoch. It also creates the
  // site lists that the loop below inserts into and empties the active names.
  FillTrackSatellites(satellites);
  // Degrees, north and east positive, so Houston's -95.1 is west; they are turned into radians on
  // insertion.
  const struct {
    const char* name;
    double lat, lon;
  } sites[] = {{"Darmstadt", 49.9, 8.7}, {"Houston", 29.6, -95.1}, {"Tokyo", 35.7, 139.7}, {"Perth", -31.9, 115.9}};
  for (const auto& s : sites) {
    MasterSiteList->Insert(new TSite(s.name, {s.lat * kRad, s.lon * kRad, 0}, 0, false));
    ActiveSiteNames.InsertStr(s.name);
  }
  Params.PrimarySiteName = "Darmstadt";
  Params.SecondarySiteName = "Houston";
  // The names only become active entries here, so both master lists and both name lists must be
  // filled first.
  SelectByNames(*MasterSatList, ActiveSatNames);
  SelectByNames(*MasterSiteList, ActiveSiteNames);
}

void TrackFrame(benchmark::State& state, bool mercator) {
  OpenTrackWorld(static_cast<int>(state.range(0)), mercator);
  {
    TControlBox box(ProgramTrackInputs());
    // One step before the loop keeps the work of the first picture out of the timing.
    box.Step();
    for (auto _ : state) {
      box.Step();
      benchmark::DoNotOptimize(bgi::ScreenPixels()[1000]);
    }
  }
  // The box is gone by now, its block having ended, so nothing in it outlives the lists. The
  // active lists go before the master lists they were chosen from.
  ActiveSatList.reset();
  MasterSatList.reset();
  ActiveSiteList.reset();
  MasterSiteList.reset();
}

void BM_TrackFrameMercator(benchmark::State& state) { TrackFrame(state, true); }
void BM_TrackFrameGlobe(benchmark::State& state) { TrackFrame(state, false); }

// CPU time of the calling thread alone, so the thread that plays the terminal does not add to the
// screen's figure.
double ThreadCpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The track screen in real time for 20 s on a pseudo-terminal of 160 x 50
// cells, the benchmark being the terminal: it reads all that comes and ends
// the screen with Esc. Arg 1: the terminal answers that it draws sixel (and
// has 10 x 20 pixel cells); 0: it never answers, so blocks. Reports the CPU
// the screen's thread used, with the frames' bytes.
void BM_TrackTerminalCpu(benchmark::State& state) {
  const bool sixel = state.range(0) != 0;
  // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the benchmark.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  termios t;
  tcgetattr(slave, &t);
  // Without raw mode the line discipline would echo input and hold it back until a newline, so
  // neither the answers nor a lone Esc would reach the screen.
  cfmakeraw(&t);
  tcsetattr(slave, TCSANOW, &t);
  // Rows, columns, then pixel width and height: 1600 / 160 gives cells 10 wide and 1000 / 50 gives
  // 20 high. Zeros leave the pixel size unknown.
  winsize ws{50, 160, static_cast<unsigned short>(sixel ? 1600 : 0), static_cast<unsigned short>(sixel ? 1000 : 0)};
  ioctl(master, TIOCSWINSZ, &ws);
  if (sixel) {
    // Written ahead of any question, the answers wait in the slave's input. The first gives the
    // cell as height 20 and width 10; the 4 in the second stands for sixel. The string's closing
    // zero is not sent.
    const char answer[] = "\033[6;20;10t\033[?62;4;22c";
    if (write(master, answer, sizeof answer - 1) < 0) state.SkipWithError("cannot answer");
  }

  if (bgi::GraphOpen()) bgi::CloseGraph();
  OpenTrackWorld(20, true);
  // Taken after OpenTrackWorld, which sets TrackStartTime; useClock then holds to the end of the
  // function.
  const dos::TUserClock clock = BenchClockAt(Params.TrackStartTime);
  const dos::TScopedClock useClock(clock);
  Params.TrackRealTime = 1;
  Params.MapPath = dos::DosPathOf(std::string(OWT_BINARY_DIR) + "/dist/maps") + "\\";
  BuildGlobeList(Params.MapPath);
  bgi::CloseGraph();
  // Streams, limits and backend are all set before InitGraph opens the terminal, and put back
  // after the run for later cases.
  bgi::SetTerminalStreams(slave, slave);
  bgi::SetTerminalLimits({80, 25, nullptr});
  bgi::SelectBackend(bgi::TBackendKind::Terminal);
  // A new pseudo-terminal may have the number of the last one.
  bgi::detail::ForgetTerminalFacts();
  int driver = bgi::VGA, mode = bgi::VGAHi;
  bgi::InitGraph(driver, mode, "");
  if (bgi::GraphResult() != bgi::kGraphOk) state.SkipWithError("the terminal backend did not open");

  std::atomic<long> bytes{0};
  std::atomic<bool> stop{false};
  // Reads all the time, because a full pseudo-terminal buffer would block the screen's writes. The
  // 20 ms poll timeout lets the loop notice the deadline and stop even when no output comes, and
  // Esc is tried again until its one byte is written.
  std::thread terminal([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool escSent = false;
    char buf[65536];
    pollfd p{master, POLLIN, 0};
    while (!stop) {
      if (!escSent && std::chrono::steady_clock::now() >= end) {
        escSent = write(master, "\033", 1) == 1;
      }
      if (poll(&p, 1, 20) > 0) {
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) bytes += n;
      }
    }
  });
  double percent = 0, wall = 0;
  for (auto _ : state) {
    if (!bgi::GraphOpen()) break;
    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = ThreadCpuSeconds();
    {
      TControlBox box(ProgramTrackInputs());
      // Returns once the Esc from the terminal thread is handled, so that thread's deadline sets
      // the length of the run.
      box.Run();
    }
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    percent = 100.0 * (ThreadCpuSeconds() - cpu0) / wall;
  }
  // Closed while the terminal thread still reads, so the last output cannot block. The thread is
  // joined before master is closed, as it polls that descriptor.
  bgi::CloseGraph();
  stop = true;
  terminal.join();
  close(slave);
  close(master);
  bgi::SetTerminalStreams(0, 1);
  bgi::SetTerminalLimits({});
  bgi::SelectBackend(bgi::TBackendKind::Headless);
  ActiveSatList.reset();
  MasterSatList.reset();
  ActiveSiteList.reset();
  MasterSiteList.reset();
  state.counters["cpu_percent"] = percent;
  // wall stays 0 if the loop left before running the screen, hence the guard against dividing by
  // it.
  state.counters["bytes_per_s"] = wall > 0 ? static_cast<double>(bytes) / wall : 0;
  std::fprintf(stderr, "track screen in the terminal (%s), real time, over %.1f s: %.3f %% of one core, %.0f bytes/s\n",
               sixel ? "sixel" : "blocks", wall, percent, wall > 0 ? static_cast<double>(bytes) / wall : 0);
}

}  // namespace

// One iteration only: Esc is sent once, so a second Run would have nothing to end it.
BENCHMARK(BM_TrackTerminalCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackFrameMercator)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackFrameGlobe)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
