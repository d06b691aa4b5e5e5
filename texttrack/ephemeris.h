#pragma once

#include <string>
#include <vector>

#include "texttrack/text_tracker.h"

struct TPrintJob;

// The ephemeris listing text tracking prints while a print mode is on: a
// heading at the top of each page, then per step the satellite's line and
// one line for each site that sees it.

struct TListingUnits {
  bool km = true;
  bool timeUtc = true;
  int dateFormat = 0;
};

std::vector<std::string> ListingHeadingLines(const TTextTracker& tracker, const TListingUnits& units);
// The lines of the step just refreshed, by the print mode; none when the
// mode does not print it.
std::vector<std::string> ListingStepLines(const TTextTracker& tracker, const TListingUnits& units, int printMode);

void PrintListingHeading(TPrintJob& job, const TTextTracker& tracker, const TListingUnits& units);
// Starts a new page with its heading first when the page is full.
void PrintListingStep(TPrintJob& job, const TTextTracker& tracker, const TListingUnits& units, int printMode);
