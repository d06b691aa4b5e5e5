#include "import/linesource.h"

int TLineSource::Open(const std::string& dosPath) {
  haveAhead_ = false;
  ahead_.clear();
  taken_.clear();
  return reader_.Open(dosPath);
}

void TLineSource::Close() {
  reader_.Close();
  haveAhead_ = false;
}

bool TLineSource::Fetch(std::string& line) {
  bool got = reader_.ReadLine(line, kMaxLine);
  if (!got) line.clear();
  return got;
}

std::string TLineSource::Read() {
  if (haveAhead_) {
    haveAhead_ = false;
    return std::move(ahead_);
  }
  std::string line;
  Fetch(line);
  return line;
}

void TLineSource::Read(std::string& line) {
  if (haveAhead_) {
    haveAhead_ = false;
    line.swap(ahead_);
    return;
  }
  Fetch(line);
}

const std::string& TLineSource::Take() {
  Read(taken_);
  return taken_;
}

const std::string& TLineSource::Peek() {
  if (!haveAhead_) {
    aheadIsLine_ = Fetch(ahead_);
    haveAhead_ = true;
  }
  return ahead_;
}

bool TLineSource::Eof() { return haveAhead_ ? !aheadIsLine_ : reader_.Eof(); }
