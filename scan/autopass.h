#pragma once

#include <string>
#include <vector>

#include "scan/nextpasses.h"

// The automatic next pass: of the passes of a chosen set of satellites, the
// one the radio and the rotator get ready for and then follow. A pass under
// way is kept until its LOS; then the earliest one to come is taken.
class TAutoPass {
public:
  // names: the chosen satellites' names (empty: every one of the set).
  explicit TAutoPass(std::vector<std::string> names = {}) : names_(std::move(names)) {}

  // The satellite (index into the set) to feed the devices at now, or -1.
  int Choose(const TNextPasses& passes, const std::vector<std::string>& setNames, double now);
  const TNextPass* Current() const { return chosen_ ? &current_ : nullptr; }

private:
  bool Wanted(const std::string& name) const;

  std::vector<std::string> names_;
  TNextPass current_;
  bool chosen_ = false;
};
