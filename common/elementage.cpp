/*
 * Turns the days since an element set's epoch into a short text, a longer text, an over-limit test
 * and a warning box. The status mark and the message lines both hang on that test, so an age that
 * is not finite yields neither. Satellites already warned about are kept by name for the whole
 * run, until ForgetOldElementWarnings empties the set.
 */
#include "common/elementage.h"

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <set>

#include "common/messagebox.h"
#include "platform/dos/clock.h"
#include "orbit/timebase.h"


double EpochAgeDays(const TSatElements& e, double now) { return now - e.Epoch; }

std::string EpochAgeShort(double ageDays) {
  if (!std::isfinite(ageDays)) return "?";
  // A clock a little behind the publisher's is no reason to alarm anyone.
  if (ageDays < -0.5) return "new";
  // Tested before the cast below, so a huge age never reaches the conversion to long.
  if (ageDays >= 1000) return "999d+";
  // Part days are dropped: 12.9 gives "12d", and -0.3 is raised to 0 for "0d".
  return std::to_string(static_cast<long>(std::floor(std::max(ageDays, 0.0)))) + "d";
}

std::string EpochAgeText(double ageDays) {
  if (!std::isfinite(ageDays)) return "unknown";
  char text[64];
  // Without the zero, an age of -0.03 would print as "-0.0 days".
  std::snprintf(text, sizeof text, "%.1f days", std::fabs(ageDays) < 0.05 ? 0.0 : ageDays);
  return text;
}

bool IsOldElementSet(double ageDays, long limitDays) {
  return std::isfinite(ageDays) && ageDays > static_cast<double>(limitDays);
}

std::string OldSetMark(const TSatElements& e, double now, long limitDays) {
  double age = EpochAgeDays(e, now);
  if (!IsOldElementSet(age, limitDays)) return {};
  return "Old set: " + EpochAgeShort(age);
}

std::vector<std::string> OldElementsLines(const TSatElements& e, double now, long limitDays) {
  double age = EpochAgeDays(e, now);
  if (!IsOldElementSet(age, limitDays)) return {};
  return {"The element set of " + e.Name.Str(), "is " + EpochAgeText(age) + " old. Fresh sets come with",
          "File / Import / Satellites /", "From Internet (Update All)."};
}

namespace {

// The satellites already named this run: the box is a reminder, not a gate
// at every start of a tracking view.
std::set<std::string>& WarnedNames() {
  static std::set<std::string> names;
  return names;
}

}  // namespace

void ForgetOldElementWarnings() { WarnedNames().clear(); }

void WarnOldElements(const TSatElements& e, double now, long limitDays, std::uint16_t helpCtx) {
  if (WarnedNames().count(e.Name.Str()) != 0) return;
  std::string text;
  for (const std::string& line : OldElementsLines(e, now, limitDays)) {
    if (!text.empty()) text += '\r';
    text += '\x03' + line;
  }
  if (text.empty()) return;
  // Recorded only once there is a message, so a set still within the limit can warn later in the
  // run.
  WarnedNames().insert(e.Name.Str());
  MessageBox(text, mfWarning | mfOKButton, helpCtx);
}
