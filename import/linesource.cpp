/*
 * Reads lines with one held ahead: Peek fetches into ahead_, and Take hands out that same line
 * before fetching another. Open, Close and Rewind drop it, since it belongs to the old position.
 */
#include "import/linesource.h"

int TLineSource::Open(const std::string& dosPath) {
  haveAhead_ = false;
  ahead_ = {};
  return lines_.Open(dosPath);
}

void TLineSource::Close() {
  lines_.Close();
  haveAhead_ = false;
  ahead_ = {};
}

int TLineSource::Rewind() {
  haveAhead_ = false;
  ahead_ = {};
  entryBegun_ = false;
  return lines_.Rewind();
}

bool TLineSource::Fetch(std::string_view& line) {
  bool got = lines_.ReadLine(line, kMaxLine);
  if (!got) line = {};
  return got;
}

std::string_view TLineSource::Take() {
  if (haveAhead_) {
    haveAhead_ = false;
    return ahead_;
  }
  std::string_view line;
  Fetch(line);
  return line;
}

std::string TLineSource::Read() { return std::string(Take()); }

std::string_view TLineSource::Peek() {
  if (!haveAhead_) {
    aheadIsLine_ = Fetch(ahead_);
    haveAhead_ = true;
  }
  return ahead_;
}

// An empty view may be a blank line or the end, so aheadIsLine_ decides once a line was peeked.
bool TLineSource::Eof() { return haveAhead_ ? !aheadIsLine_ : lines_.Eof(); }

bool TLineSource::MayHold(char c) {
  // The look-ahead line is a view into the window: the window must stay.
  return haveAhead_ || lines_.MayHold(c);
}
