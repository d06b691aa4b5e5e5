// The terminal backend's frames: the screen as sixel and as colour half
// blocks, from a track-screen-like picture.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/bgi/graph.h"
#include "platform/bgi/halfblocks.h"
#include "platform/bgi/sixel.h"

namespace {

// Sea and land in irregular shapes, grid lines, tracks and labels.
void DrawPicture() {
  // The screen is opened once per process. Later calls find it open and only repaint it, so both
  // benchmarks can call this in either order.
  if (!bgi::GraphOpen()) {
    bgi::SelectBackend(bgi::TBackendKind::Headless);
    int driver = bgi::VGA, mode = bgi::VGAHi;
    bgi::InitGraph(driver, mode, "");
  }
  bgi::SetViewPort(0, 0, 639, 479, true);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Integer division gives patches 23 by 17 pixels, and the x * y term bends their edges. At
      // (0, 0) the sum is 0, so land; at (23, 0) it is 7, and 7 % 5 is 2, so sea.
      int land = ((x / 23) * 7 + (y / 17) * 3 + (x * y / 311)) % 5 == 0;
      bgi::PutPixel(x, y, land ? bgi::Green : bgi::Blue);
    }
  bgi::SetColor(bgi::LightBlue);
  for (int x = 0; x < 640; x += 40) bgi::Line(x, 0, x, 479);
  for (int y = 0; y < 480; y += 40) bgi::Line(0, y, 639, y);
  bgi::SetColor(bgi::LightRed);
  // The last line runs from x 570 to 770, past the right edge at 639. It relies on the clipping
  // switched on by SetViewPort.
  for (int i = 0; i < 20; ++i) bgi::Line(i * 30, 40, i * 30 + 200, 440);
  bgi::SetColor(bgi::Yellow);
  for (int i = 0; i < 20; ++i) bgi::OutTextXY(20 + i * 29, 30 + i * 21, "SAT");
}

void BM_SixelFrame(benchmark::State& state) {
  DrawPicture();
  bgi::detail::TSixelEncoder encoder;
  std::string out;
  for (auto _ : state) {
    // The buffer is declared outside the loop and emptied each pass, so the size reported at the
    // end is that of one frame, not of all passes together.
    out.clear();
    encoder.Encode(bgi::ScreenPixels(), static_cast<int>(state.range(0)), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SixelFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Args: terminal columns and rows; every frame written whole.
void BM_BlockFrame(benchmark::State& state) {
  DrawPicture();
  const auto fit = bgi::detail::FitBlocks(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  bgi::detail::TBlockPainter painter;
  std::vector<std::uint8_t> blocks;
  std::string out;
  for (auto _ : state) {
    out.clear();
    // The picture is the same in every pass. Without forgetting the last one, the painter could
    // leave out unchanged blocks and the byte count would not be that of a whole frame.
    painter.Forget();
    bgi::detail::ScaleToBlocks(bgi::ScreenPixels(), fit, blocks);
    painter.Paint(blocks, fit, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_BlockFrame)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
