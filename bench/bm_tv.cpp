// Text-mode framework: redrawing a busy desktop, refreshing a terminal, and
// the CPU an idle program uses.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/tv/cursesscreen.h"
#include "platform/tv/headless.h"
#include "platform/tv/tv.h"
#include "tests/support/null_terminal.h"

namespace {

using namespace tv;

// Stands for a list box: draws the visible rows of a long list with a
// focused row, in the list colours of the dialog palette.
class TBenchList : public TView {
public:
  // Makes names that differ from row to row: Satellite 10000, Satellite 10037, Satellite 10074 and
  // so on.
  TBenchList(const TRect& r, int count) : TView(r) {
    for (int i = 0; i < count; ++i) items.push_back("Satellite " + std::to_string(10000 + i * 37));
    options |= ofSelectable;
  }
  void Draw() override {
    TDrawBuffer b;
    // Only the visible rows are drawn. In BuildDialog the list is 16 rows high, so 16 of its 200
    // items are formatted on each redraw.
    for (int y = 0; y < size.y; ++y) {
      int i = top + y;
      uint8_t c = MapColor(i == focused ? 27 : 26);
      // The whole row is filled with blanks first, so a short name leaves nothing behind it and
      // rows past the last item come out empty.
      b.MoveChar(0, ' ', c, size.x);
      if (i < static_cast<int>(items.size())) b.MoveStr(1, items[static_cast<size_t>(i)], 0, size.x - 1);
      WriteLine(0, y, size.x, 1, b);
    }
  }
  std::vector<std::string> items;
  int top = 0;
  int focused = 0;
};

void BuildDialog() {
  auto* d = new TDialog(TRect(0, 0, 60, 20), "Satellites");
  d->options |= ofCentered;
  auto* list = new TBenchList(TRect(2, 2, 40, 18), 200);
  d->Insert(list);
  TProgram::deskTop->Insert(d);
}

// Measures drawing into the cell buffer alone, as the headless screen has no terminal behind it.
// The inner scope ends the application before the screen is closed.
void BM_RedrawDesktop(benchmark::State& state) {
  THeadlessScreen::Install(80, 25);
  {
    TApplication app;
    BuildDialog();
    for (auto _ : state) {
      app.Redraw();
      benchmark::DoNotOptimize(TScreen::Cells().data());
    }
  }
  TScreen::Close();
}
BENCHMARK(BM_RedrawDesktop)->Unit(benchmark::kMicrosecond);


void BM_TerminalRefresh(benchmark::State& state) {
  owttest::TNullTerminal term;
  if (!term.out || !term.in) {
    state.SkipWithError("no pipe");
    return;
  }
  TScreen::Open(CreateTerminalScreen(term.out, term.in));
  {
    TApplication app;
    BuildDialog();
    app.Redraw();
    // Every cell changes on every refresh: the desktop pattern and colour flip.
    bool flip = false;
    for (auto _ : state) {
      flip = !flip;
      TDeskTop::defaultBkgrnd = flip ? '\xB1' : '\xB0';
      // The background view already exists, so changing the default alone would not reach it; its
      // own pattern is set as well.
      TProgram::deskTop->background->pattern = TDeskTop::defaultBkgrnd;
      TProgram::appPalette = flip ? apBlackWhite : apColor;
      // DrawView only fills the cells; Flush then sends the differences to the terminal, so both
      // costs are in the figure.
      app.DrawView();
      TScreen::Flush();
    }
    // Palette and pattern are shared by the whole program and outlive this application, so they
    // are put back for the benchmarks that follow.
    TProgram::appPalette = apColor;
    TProgram::deskTop->background->pattern = TDeskTop::defaultBkgrnd = '\xB0';
  }
  TScreen::Close();
}
BENCHMARK(BM_TerminalRefresh)->Unit(benchmark::kMicrosecond);

// Runs the event loop on a quiet terminal for 10 s and reports the CPU used.
class TIdleApp : public TApplication {
public:
  // Runs whenever the event loop finds nothing to do. Once the end time has passed, cmQuit makes
  // Run return.
  void Idle() override {
    TApplication::Idle();
    if (std::chrono::steady_clock::now() >= end) EndModal(cmQuit);
  }
  // Must be set before Run: a default value lies at the clock's zero, and the first idle call
  // would end the loop.
  std::chrono::steady_clock::time_point end;
};

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_IdleCpu(benchmark::State& state) {
  owttest::TNullTerminal term;
  if (!term.out || !term.in) {
    state.SkipWithError("no pipe");
    return;
  }
  TScreen::Open(CreateTerminalScreen(term.out, term.in));
  double percent = 0;
  {
    TIdleApp app;
    BuildDialog();
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      app.end = start + std::chrono::seconds(10);
      double cpu0 = CpuSeconds();
      app.Run();
      double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // Uses the real length of the run, which is a little over 10 s because the end is noticed
      // only at an idle call.
      percent = 100.0 * (CpuSeconds() - cpu0) / wall;
    }
  }
  TScreen::Close();
  state.counters["cpu_percent"] = percent;
  std::fprintf(stderr, "idle CPU over 10 s: %.3f %% of one core\n", percent);
}
// One iteration is one complete ten-second run.
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
