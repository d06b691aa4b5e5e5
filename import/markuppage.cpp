#include "import/markuppage.h"

#include "import/linesource.h"

namespace {
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool HoldsMarkup(std::string_view line) {
  for (size_t open = line.find('<'); open != std::string_view::npos; open = line.find('<', open + 1)) {
    size_t at = open + 1;
    if (at < line.size() && (line[at] == '/' || line[at] == '!' || line[at] == '?')) ++at;
    if (at < line.size() && Letter(line[at]) && line.find('>', at) != std::string_view::npos) return true;
  }
  return false;
}

bool IsMarkupPage(TLineSource& in) {
  // A file without a "<" holds no tag: most element files are passed in
  // one search.
  if (!in.MayHold('<')) return false;
  while (!in.Eof())
    if (HoldsMarkup(in.Take())) return true;
  return false;
}
