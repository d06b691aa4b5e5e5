#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/dos/textlines.h"

// The lines of an import text file, each cut to its first 255 characters,
// with one line of look-ahead so a reader can see what follows a set
// before deciding whether that line is still the set's.
class TLineSource {
public:
  static constexpr std::size_t kMaxLine = 255;

  // A DOS result code.
  int Open(const std::string& dosPath);
  void Close();
  // Back to the first line (a pass that only looked the file over is
  // followed by the one that reads it): a DOS result code.
  int Rewind();

  // The next line; at the end of the file an empty line, as reading past
  // the end of a text file gives.
  std::string Read();
  // The same, as a view into the source: it holds until the next call on
  // the source, so a reader that needs a line only briefly takes it without
  // a copy.
  std::string_view Take();
  // The line Read would give next, without taking it; the view holds until
  // that line is taken.
  std::string_view Peek();
  bool Eof();
  // False when no line from the next one on can hold c (see
  // dos::TTextLines::MayHold).
  bool MayHold(char c);

  // A reader notes that it has begun an entry (its first line was taken),
  // so a run can count the entries it had to pass over.
  void NoteEntryBegun() { entryBegun_ = true; }
  // Whether an entry was begun since the last call.
  bool TakeEntryBegun() { return std::exchange(entryBegun_, false); }

private:
  bool Fetch(std::string_view& line);

  dos::TTextLines lines_;
  std::string_view ahead_;
  bool haveAhead_ = false;
  bool aheadIsLine_ = false;  // false: the look-ahead met the end
  bool entryBegun_ = false;
};
