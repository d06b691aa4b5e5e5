// The CPU radio and rotator control adds while tracking in real time: the
// track loop's updates at 20 a second, each device updated once a second,
// against hamlib's dummy radio and rotator daemons on loopback.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "radio/radio_control.h"
#include "tests/radio/pass_fixture.h"
#include "tests/support/hamlib_daemon.h"

namespace {

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// User and system time of another process, seconds.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::istringstream s(line.substr(line.rfind(')') + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; i <= 15 && s >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) stime = std::stod(field);
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_RadioTrackingCpu(benchmark::State& state) {
  radiotest::TDaemon rigctld("rigctld"), rotctld("rotctld");
  if (!rigctld.Ready() || !rotctld.Ready()) {
    state.SkipWithError("the dummy daemons did not start");
    return;
  }
  radiotest::TPassScene scene;
  TRadioSettings s;
  s.radio = {TLinkKind::Network, 0, "", 9600, rigctld.Address()};
  s.rotator = {TLinkKind::Network, 0, "", 9600, rotctld.Address()};
  TRadioControl control(s);
  const auto seconds = std::chrono::seconds(state.range(0));
  double percent = 0, daemons = 0;
  for (auto _ : state) {
    const double cpu0 = CpuSeconds();
    const double d0 = ProcessCpuSeconds(rigctld.Pid()) + ProcessCpuSeconds(rotctld.Pid());
    const auto start = std::chrono::steady_clock::now();
    // The track time runs at the clock's rate from just after the rise.
    for (auto now = start; now - start < seconds; now = std::chrono::steady_clock::now()) {
      const double t = scene.pass.rise + 30 * radiotest::kSecond +
                       std::chrono::duration<double>(now - start).count() / 86400;
      control.Track(t, scene.sat, scene.site);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    percent = 100.0 * (CpuSeconds() - cpu0) / wall;
    daemons = 100.0 * (ProcessCpuSeconds(rigctld.Pid()) + ProcessCpuSeconds(rotctld.Pid()) - d0) / wall;
  }
  state.counters["cpu_percent"] = percent;
  state.counters["daemons_percent"] = daemons;
  state.SetLabel(control.StatusText());
}
BENCHMARK(BM_RadioTrackingCpu)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
