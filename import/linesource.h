#pragma once

#include <string>
#include <utility>

#include "platform/dos/textfile.h"

// The lines of an import text file, each cut to its first 255 characters,
// with one line of look-ahead so a reader can see what follows a set
// before deciding whether that line is still the set's.
class TLineSource {
public:
  static constexpr std::size_t kMaxLine = 255;

  // A DOS result code.
  int Open(const std::string& dosPath);
  void Close();

  // The next line; at the end of the file an empty line, as reading past
  // the end of a text file gives.
  std::string Read();
  // The same into the caller's string, whose storage a scan over many
  // lines reuses.
  void Read(std::string& line);
  // The same, kept in the source until the next Take: a reader that needs
  // a line only briefly takes it without a string of its own.
  const std::string& Take();
  // The line Read would give next, without taking it.
  const std::string& Peek();
  bool Eof();

  // A reader notes that it has begun an entry (its first line was taken),
  // so a run can count the entries it had to pass over.
  void NoteEntryBegun() { entryBegun_ = true; }
  // Whether an entry was begun since the last call.
  bool TakeEntryBegun() { return std::exchange(entryBegun_, false); }

private:
  bool Fetch(std::string& line);

  dos::TTextReader reader_;
  std::string ahead_;
  std::string taken_;
  bool haveAhead_ = false;
  bool aheadIsLine_ = false;  // false: the look-ahead met the end
  bool entryBegun_ = false;
};
