#include "platform/tv/helplayout.h"

#include <algorithm>

namespace tv {

namespace {

// Splits one wrapped paragraph into lines of at most width characters,
// breaking after a blank where possible; returns the start offset of each line.
std::vector<size_t> WrapStarts(const std::string& text, size_t width) {
  std::vector<size_t> starts;
  size_t pos = 0;
  do {
    starts.push_back(pos);
    if (text.size() - pos <= width) break;
    size_t end = pos + width;
    size_t brk = text.rfind(' ', end);
    if (brk == std::string::npos || brk < pos + 1) brk = end;  // a word longer than the line is cut
    else brk += 1;
    pos = brk;
    while (pos < text.size() && text[pos] == ' ') ++pos;
  } while (pos < text.size());
  return starts;
}

}  // namespace

THelpLayout LayoutHelpTopic(const THelpTopic& topic, int width) {
  THelpLayout out;
  size_t w = static_cast<size_t>(std::max(width, 1));
  // (paragraph, start offset, length) of every screen line.
  struct Piece {
    size_t paragraph, start, length;
  };
  std::vector<Piece> pieces;
  for (size_t p = 0; p < topic.paragraphs.size(); ++p) {
    const THelpParagraph& para = topic.paragraphs[p];
    if (!para.wrap) {
      pieces.push_back({p, 0, std::min(para.text.size(), w)});
      continue;
    }
    std::vector<size_t> starts = WrapStarts(para.text, w);
    for (size_t i = 0; i < starts.size(); ++i) {
      size_t end = i + 1 < starts.size() ? starts[i + 1] : para.text.size();
      size_t len = std::min(end - starts[i], w);
      while (len > 0 && para.text[starts[i] + len - 1] == ' ') --len;
      pieces.push_back({p, starts[i], len});
    }
  }
  for (const Piece& pc : pieces) out.lines.push_back(topic.paragraphs[pc.paragraph].text.substr(pc.start, pc.length));

  // Cross references in reading order: by paragraph, then offset.
  std::vector<size_t> order(topic.crossRefs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const auto& x = topic.crossRefs[a];
    const auto& y = topic.crossRefs[b];
    return x.paragraph != y.paragraph ? x.paragraph < y.paragraph : x.offset < y.offset;
  });
  for (size_t r : order) {
    const THelpCrossRef& ref = topic.crossRefs[r];
    size_t from = ref.offset, to = size_t(ref.offset) + ref.length;
    for (size_t line = 0; line < pieces.size(); ++line) {
      const Piece& pc = pieces[line];
      if (pc.paragraph != ref.paragraph) continue;
      size_t a = std::max(from, pc.start), b = std::min(to, pc.start + pc.length);
      if (a < b)
        out.refs.push_back({r, static_cast<int>(line), static_cast<int>(a - pc.start), static_cast<int>(b - a)});
    }
  }
  return out;
}

}  // namespace tv
