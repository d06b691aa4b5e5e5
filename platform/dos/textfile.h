#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/file.h"

namespace dos {

// Reads a DOS text file line by line. CR LF, LF and a lone CR each end a
// line; a Ctrl-Z ends the file (what follows it is not text).
class TTextReader {
public:
  int Open(const std::string& dosPath);
  // False at end of file, or after a read error (see Status). Characters
  // of a line beyond maxLen are skipped, so no line costs more memory.
  bool ReadLine(std::string& line, size_t maxLen = SIZE_MAX);
  bool Eof();
  int Status() const { return status_; }
  void Close();

private:
  bool Fill();

  TFile file_;
  std::vector<char> buf_;
  size_t pos_ = 0;
  size_t len_ = 0;
  bool atEnd_ = false;
  int status_ = 0;
};

enum class TLineEnd { kCrLf, kLf };

// Writes a text file. Lines end in CR LF unless told otherwise. A writer
// made with CreateReplacing leaves the old file untouched until Close
// succeeds; a failed write keeps the first failure code and Close reports it.
class TTextWriter {
public:
  explicit TTextWriter(TLineEnd lineEnd = TLineEnd::kCrLf) : lineEnd_(lineEnd) {}
  int Create(const std::string& dosPath);
  int CreateReplacing(const std::string& dosPath);
  int Append(const std::string& dosPath);  // an existing file, or a new one
  void Write(const std::string& text);
  void WriteLine(const std::string& text);
  int Close();
  int Status() const { return status_; }

private:
  void Flush();

  TFile file_;
  TLineEnd lineEnd_;
  std::string buf_;
  int status_ = 0;
};

}  // namespace dos
