/*
 * Keeps one bit for each 16-bit command number, so testing or changing a command touches one bit
 * and the operators combine whole sets.
 */
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace tv {

// A set of command numbers (all 65536 of them can be in it).
class TCommandSet {
public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<uint16_t> commands) {
    for (uint16_t c : commands) bits_.set(c);
  }
  static TCommandSet All() {
    TCommandSet s;
    s.bits_.set();
    return s;
  }

  bool Has(uint16_t command) const { return bits_.test(command); }
  void EnableCmd(uint16_t command) { bits_.set(command); }
  void DisableCmd(uint16_t command) { bits_.reset(command); }
  bool IsEmpty() const { return bits_.none(); }
  TCommandSet& operator+=(const TCommandSet& s) { bits_ |= s.bits_; return *this; }
  TCommandSet& operator-=(const TCommandSet& s) { bits_ &= ~s.bits_; return *this; }
  TCommandSet& operator&=(const TCommandSet& s) { bits_ &= s.bits_; return *this; }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

private:
  // The size covers the full range of uint16_t, so no command number can be out of range and
  // throw. A set takes 8 KB, which a copy has to move.
  std::bitset<65536> bits_;
};

}  // namespace tv
