#include "scan/autopass.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

bool TAutoPass::Wanted(const std::string& name) const {
  if (names_.empty()) return true;
  return std::any_of(names_.begin(), names_.end(), [&](const std::string& n) { return Upper(n) == Upper(name); });
}

int TAutoPass::Choose(const TNextPasses& passes, const std::vector<std::string>& setNames, double now) {
  auto nameOf = [&](int i) { return i >= 0 && i < static_cast<int>(setNames.size()) ? setNames[std::size_t(i)] : ""; };
  // The pass followed stays chosen until it is over.
  if (chosen_ && !(current_.pass.los < now)) {
    for (const TNextPass& n : passes.Passes())
      if (n.satellite == current_.satellite && std::fabs(n.pass.first - current_.pass.first) < 1.0 / 1440) {
        current_ = n;
        return current_.satellite;
      }
  }
  chosen_ = false;
  // The list is by AOS: a pass under way comes before any to come.
  for (const TNextPass& n : passes.Passes()) {
    if (n.pass.los < now || !Wanted(nameOf(n.satellite))) continue;
    current_ = n;
    chosen_ = true;
    return n.satellite;
  }
  return -1;
}
