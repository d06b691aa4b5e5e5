#pragma once
// Turns the bytes a terminal sends into PC keystrokes (a character, or 0 then
// the scan code, as the window backend gives them) and into the answers to
// our own queries, which may arrive mixed with typed keys.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace bgi::detail {

class TTermInput {
 public:
  // Takes bytes as they were read; complete keys go to keys.
  void Feed(const char* bytes, std::size_t n, std::deque<std::uint8_t>& keys);
  // True while the bytes end inside a sequence that may still go on: the
  // caller waits a moment for the rest, then calls Expire.
  bool Pending() const { return !held_.empty(); }
  // Nothing more came: a lone Esc is the Esc key; any other unfinished
  // sequence is dropped.
  void Expire(std::deque<std::uint8_t>& keys);

  // Answers seen so far.
  bool attributesSeen = false;
  std::vector<int> attributes;        // the device attributes reply
  int cellWidth = 0, cellHeight = 0;  // pixels of one character cell
  int areaWidth = 0, areaHeight = 0;  // pixels of the text area
  int graphicsWidth = 0, graphicsHeight = 0;  // the largest sixel image shown whole

 private:
  // Decodes one sequence from the start of held_; returns the bytes it took,
  // 0 when it may not be complete yet.
  std::size_t TakeOne(std::deque<std::uint8_t>& keys);
  std::size_t TakeCsi(std::deque<std::uint8_t>& keys);
  std::size_t TakeUtf8(std::deque<std::uint8_t>& keys);

  std::string held_;
  // Inside a sequence too long to be any reply or key of ours: its bytes
  // are dropped as they come, up to its final byte.
  bool discarding_ = false;
};

}  // namespace bgi::detail
