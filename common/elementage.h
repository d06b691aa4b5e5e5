#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orbit/elements.h"

// How old a satellite's element set is: predictions drift as a set ages,
// so the lists and the tracking windows say how old each one is.

// Days from the set's epoch to now; negative for an epoch still to come.
double EpochAgeDays(const TSatElements& e, double now);

// The age as the satellite list shows it in a few columns: whole days
// ("0d", "12d"), "999d+" beyond that, "new" for an epoch still to come.
std::string EpochAgeShort(double ageDays);

// The age with one decimal as the editor and the status lines give it:
// "12.3 days".
std::string EpochAgeText(double ageDays);

// True when a set of that age is older than the limit in days.
bool IsOldElementSet(double ageDays, long limitDays);

// The mark of an old set on the tracking views' status line ("Old set:
// 30d"), "" for a set within the limit.
std::string OldSetMark(const TSatElements& e, double now, long limitDays);

// What a tracking view says once as it starts when its satellite's set is
// older than the limit: the lines of the message, none when it is not.
std::vector<std::string> OldElementsLines(const TSatElements& e, double now, long limitDays);
// Shows that message (when there is one) and waits for OK, once a run for
// each satellite: a later start of a tracking view on it says nothing.
void WarnOldElements(const TSatElements& e, double now, long limitDays, std::uint16_t helpCtx);
// Forgets which satellites were named, as at the start of a run.
void ForgetOldElementWarnings();
