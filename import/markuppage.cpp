#include "import/markuppage.h"

#include "import/linesource.h"

namespace {
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool HoldsMarkup(const std::string& line) {
  for (size_t open = line.find('<'); open != std::string::npos; open = line.find('<', open + 1)) {
    size_t at = open + 1;
    if (at < line.size() && (line[at] == '/' || line[at] == '!' || line[at] == '?')) ++at;
    if (at < line.size() && Letter(line[at]) && line.find('>', at) != std::string::npos) return true;
  }
  return false;
}

bool IsMarkupPage(const std::string& dosPath) {
  TLineSource in;
  if (in.Open(dosPath) != 0) return false;
  bool markup = false;
  std::string line;
  while (!markup && !in.Eof()) {
    in.Read(line);
    markup = HoldsMarkup(line);
  }
  in.Close();
  return markup;
}
