#pragma once

#include <functional>
#include <string>

#include "scan/passline.h"
#include "scan/passlist.h"

struct TPrintJob;

// The two printouts of the scan window, on an open job. Before each line
// stopRequested is asked (the Esc test); true ends the printout there, what
// was printed staying printed.

// The pass summary: every entry of the list in list order.
void PrintPassSummary(TPrintJob& job, const TPassList& list, const TScanSites& sites,
                      const std::function<bool()>& stopRequested);

// The pass listing: every point of one pass in stored order.
void PrintPassListing(TPrintJob& job, const TPass& pass, const TScanSites& sites, const TTimeStyle& style,
                      bool distKm, const std::function<bool()>& stopRequested);

// "Primary Site  : " and the site's name, latitude and longitude; the
// secondary in the same way.
std::string PrimarySiteLine(const TSite* site);
std::string SecondarySiteLine(const TSite* site);
// 35 blanks, the primary's name in 15 places, 6 blanks, the secondary's.
std::string SiteNamesLine(const TScanSites& sites);
// The first 20 characters of the name, " Pass Points For " and the AOS date.
std::string PassPointsTitle(const TPass& pass, const TTimeStyle& style);

inline constexpr const char* kPointHeading =
    "  TIME     LAT    LON     ALT      AZ    EL    DIST     AZ     EL    DIST  ";
inline constexpr const char* kListingHeading =
    "  TIME     LAT    LON    ALT       AZ    EL    DIST     AZ     EL    DIST  ";
