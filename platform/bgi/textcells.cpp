#include "platform/bgi/textcells.h"

#include <algorithm>
#include <cmath>

namespace bgi::detail {

std::vector<TCellText> PlaceTexts(const std::vector<TScreenText>& texts, const TBlockFit& fit) {
  const int cols = fit.width, rows = fit.Rows();
  std::vector<TCellText> placed;
  if (cols <= 0 || rows <= 0) return placed;
  std::vector<bool> taken(static_cast<std::size_t>(cols) * rows, false);
  auto free = [&](int row, int from, int to) {  // cells [from, to), with a gap each side
    for (int c = std::max(from - 1, 0); c < std::min(to + 1, cols); ++c)
      if (taken[static_cast<std::size_t>(row) * cols + c]) return false;
    return true;
  };
  // From the bottom up, each taking its own row or one above: texts that
  // crowd a few rows (the bottom window's key list at 80 x 25) keep their
  // order and move up into what room there is.
  std::vector<const TScreenText*> order;
  for (const TScreenText& t : texts) order.push_back(&t);
  std::stable_sort(order.begin(), order.end(),
                   [](const TScreenText* a, const TScreenText* b) { return a->y1 + a->y2 > b->y1 + b->y2; });
  for (const TScreenText* each : order) {
    const TScreenText& t = *each;
    std::string text = t.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    const std::size_t lead = text.find_first_not_of(' ');
    if (lead == std::string::npos) continue;
    text.erase(0, lead);
    if (static_cast<int>(text.size()) > cols) text.resize(static_cast<std::size_t>(cols));
    const int len = static_cast<int>(text.size());
    // The share of the text left of its anchor: 0 at the screen's left edge,
    // 1 at its right, so that texts aligned to a window's side stay so.
    const double share = std::clamp((t.x1 + t.x2 + 1) / 2.0 / kScreenWidth, 0.0, 1.0);
    const double anchor = (t.x1 + (t.x2 + 1 - t.x1) * share) * cols / kScreenWidth;
    const int col = std::clamp(static_cast<int>(std::lround(anchor - len * share)), 0, cols - len);
    const int middle = (t.y1 + t.y2 + 1) / 2;
    const int row0 = std::clamp(middle * fit.height / kScreenHeight / 2, 0, rows - 1);
    for (int step : {0, -1, -2, -3, 1, 2}) {
      const int row = row0 + step;
      if (row < 0 || row >= rows || !free(row, col, col + len)) continue;
      for (int c = col; c < col + len; ++c) taken[static_cast<std::size_t>(row) * cols + c] = true;
      placed.push_back({col, row, std::move(text), t.color, t.background});
      break;
    }
  }
  return placed;
}

}  // namespace bgi::detail
