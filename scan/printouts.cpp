/*
 * Prints the pass summary and the pass listing on a job that is already open, and builds the site
 * and title texts for their headings. Both follow the same path: set the status, print the
 * heading, then for each line ask whether to stop, print it, and on a full page start a new one
 * with the heading repeated. A stop only leaves the loop, so a paging job is still finished.
 */
#include "scan/printouts.h"

#include "common/text/text.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "print/printjob.h"
#include "store/site.h"

namespace {

std::string SiteLine(const char* present, const char* missing, const TSite* site) {
  // The missing text stands alone, with no name or coordinates after it.
  if (site == nullptr) return missing;
  TVector g = FixedToGeodetic(site->FixedPos);
  return present + PadRight(site->Name.Str().substr(0, 15), 16) + "  Lat: " + FormatReal(g.x * kRadToDeg, 5, 1) +
         "  Lon: " + FormatReal(g.y * kRadToDeg, 6, 1);
}

std::string NameColumn(const TSite* site) {
  // Blanks of the same width keep the secondary name in place: it starts after 35 + 15 + 6 = 56
  // characters even without a primary site.
  return site == nullptr ? Spaces(15) : PadRight(site->Name.Str().substr(0, 15), 15);
}

void PrintLines(TPrintJob& job, std::initializer_list<std::string> lines) {
  for (const std::string& l : lines) PrintLine(job, l);
}

void SummaryHeading(TPrintJob& job, const TScanSites& sites) {
  PrintLines(job, {"", "                        Mutual Visible Pass Summary", "", PrimarySiteLine(sites.primary),
                   SecondarySiteLine(sites.secondary), "", kPassHeading, std::string(74, '-')});
}

void ListingHeading(TPrintJob& job, const TPass& pass, const TScanSites& sites, const TTimeStyle& style) {
  PrintLines(job, {"", "                       Mutually Visible Pass Listing", Spaces(20) + PassPointsTitle(pass, style),
                   "", PrimarySiteLine(sites.primary), SecondarySiteLine(sites.secondary), "", SiteNamesLine(sites),
                   kListingHeading, std::string(75, '-')});
}

}  // namespace

std::string PrimarySiteLine(const TSite* site) { return SiteLine("Primary Site  : ", "Primary Site: ", site); }
std::string SecondarySiteLine(const TSite* site) { return SiteLine("Secondary Site: ", "Secondary Site: ", site); }

std::string SiteNamesLine(const TScanSites& sites) {
  return Spaces(35) + NameColumn(sites.primary) + Spaces(6) + NameColumn(sites.secondary);
}

std::string PassPointsTitle(const TPass& pass, const TTimeStyle& style) {
  std::string date, time;
  // The elements are advanced to the pass's first step, so their epoch gives the AOS date without
  // looking at the points.
  TimeTexts(pass.elements.Epoch, style, date, time);
  return pass.name.substr(0, 20) + " Pass Points For " + date;
}

void PrintPassSummary(TPrintJob& job, const TPassList& list, const TScanSites& sites,
                      const std::function<bool()>& stopRequested) {
  SetPrintStatus(job, "Printing Visible Passes");
  SummaryHeading(job, sites);
  for (int i = 0; i < list.Count(); ++i) {
    // An empty stopRequested is allowed and means the printout runs to its end; calling it would
    // throw.
    if (stopRequested && stopRequested()) break;
    // Printed as the entry holds it: the sites given here reach only the heading, so they should
    // be those the lines were made with.
    PrintLine(job, list.EntryAt(i)->line);
    if (job.PageFull()) {
      EndPage(job);
      StartPage(job);
      SummaryHeading(job, sites);
    }
  }
  if (job.paging) FinishPrintJob(job);
}

void PrintPassListing(TPrintJob& job, const TPass& pass, const TScanSites& sites, const TTimeStyle& style,
                      bool distKm, const std::function<bool()>& stopRequested) {
  SetPrintStatus(job, "Printing Visible Revolution");
  ListingHeading(job, pass, sites, style);
  for (const TSatState& point : pass.points) {
    if (stopRequested && stopRequested()) break;
    // Unlike the summary's lines, these are formatted during printing, so style and distKm take
    // effect here.
    PrintLine(job, PointLine(point, sites, style, distKm, 74));
    if (job.PageFull()) {
      EndPage(job);
      StartPage(job);
      ListingHeading(job, pass, sites, style);
    }
  }
  if (job.paging) FinishPrintJob(job);
}
