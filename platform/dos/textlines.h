#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/file.h"

namespace dos {

// The lines of a DOS text file by the rules of TTextReader (CR LF, LF and a
// lone CR each end a line; a Ctrl-Z ends the file), handed out as views into
// a window of the file rather than as copies. A file that fits the window is
// read in one go, and Rewind goes back over it without reading it again.
class TTextLines {
public:
  // Larger than any element file; a larger file goes through the window a
  // part at a time.
  static constexpr std::size_t kWindowBytes = std::size_t{16} << 20;

  explicit TTextLines(std::size_t windowBytes = kWindowBytes) : window_(windowBytes > 0 ? windowBytes : 1) {}

  int Open(const std::string& dosPath);
  void Close();
  // The next line, its first maxLen characters (the rest is skipped). The
  // view holds until the next call on this object. False at the end of the
  // file, or after a read error (see Status).
  bool ReadLine(std::string_view& line, std::size_t maxLen = SIZE_MAX);
  bool Eof();
  int Status() const { return status_; }
  // Back to the first line: a DOS result code.
  int Rewind();
  // False when the rest of the file, from the next line on, is in the
  // window and holds no byte c: a search for it need not go line by line.
  bool MayHold(char c);

private:
  // Moves [keepFrom, keepFrom + keepLen) to the window's start and reads
  // after it as much of the file as the window holds.
  void Refill(std::size_t keepFrom, std::size_t keepLen);
  void Reserve(std::size_t bytes);
  // The first line end or Ctrl-Z at or after `from`; len_ when none.
  std::size_t StopAt(std::size_t from) const;

  std::size_t window_;
  TFile file_;
  // The window; not a string, whose growth would first fill it with zeros.
  std::unique_ptr<char[]> buf_;
  std::size_t capacity_ = 0;
  std::size_t pos_ = 0;  // next unread byte
  std::size_t len_ = 0;  // bytes of the file in buf_
  bool fileDone_ = true;   // the file gave all it has (or failed)
  bool stopped_ = true;    // not open, or a Ctrl-Z or a read error ended the lines
  bool fromStart_ = true;  // buf_ holds the file from its first byte
  int status_ = 0;
};

}  // namespace dos
