/*
 * Turns coming passes into text, for a window row through NextPassLine and for paper through
 * PrintNextPasses, which puts a heading and one PrintLineOf row per pass into the job. Times are
 * day numbers, so a difference of two is a span in days and a factor of 86400 gives seconds. A
 * non-finite time or angle means unknown and ends as dashes in the rows. Values are rounded to the
 * shown unit before they are split into fields or wrapped, so that a carry reaches the larger
 * field.
 */
#include "scan/nextpassrows.h"

#include <cmath>
#include <cstdio>

#include "common/text/text.h"
#include "orbit/numeric.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "print/printjob.h"
#include "scan/printouts.h"

namespace {

// The dashes fill the same column as a number: width 6 gives four spaces and "--". width must be
// at least 2, since the subtraction is cast to an unsigned size. A number too wide for the column
// is not cut and lengthens the row.
std::string Fixed(double v, int width, int decimals) {
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(width - 2), ' ') + "--";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
  return buf;
}

// Degrees of an azimuth in [0, 360) as shown: 359.96 rounds to 0, not 360.
double AzimuthDegrees(double radians, int decimals) {
  double d = radians * kRadToDeg;
  double scale = std::pow(10.0, decimals);
  // Round first, then wrap: with two decimals 359.996 becomes 36000 / 100 = 360 and then 0.
  // Testing before rounding would leave 359.996 for printf to show as 360.00.
  d = std::round(d * scale) / scale;
  return d >= 360 ? d - 360 : d;
}

// Tenths of a second since the epoch of day numbers, and the text of the
// whole second.
long long Tenths(double t) { return std::llround(t * 864000); }

}  // namespace

std::string SpanText(double days) {
  if (!std::isfinite(days) || days < 0) return "--:--";
  // Rounded before the form is chosen: 3599.6 seconds become 3600 and show as "1:00:00", not as
  // "60:00". A negative span has already left as unknown.
  long long s = std::llround(days * 86400);
  char buf[32];
  if (s >= 3600) {
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, s % 60);
  }
  return buf;
}

std::string DateText(double t, const TTimeStyle& style) {
  if (!std::isfinite(t)) return "--";
  std::string date, time;
  TimeTexts(t, style, date, time);
  return date;
}

std::string TenthsText(double t, const TTimeStyle& style) {
  if (!std::isfinite(t)) return "--";
  long long tenths = Tenths(t);
  // A quarter second into the whole second: the formatter rounds to the
  // nearest one.
  double whole = (static_cast<double>(tenths / 10) + 0.25) / 86400;
  std::string date, time;
  TimeTexts(whole, style, date, time);
  // Both parts come from one rounded count, so they cannot disagree: 12.96 seconds give 130
  // tenths, shown as second 13 and digit 0.
  return time + "." + std::to_string(tenths % 10);
}

std::string IsoTenths(double t) {
  long long tenths = Tenths(t);
  TTimeRec rec;
  UnixToTimeRec(static_cast<std::int32_t>(tenths / 10), rec);
  char buf[48];
  // The record counts years from 1900 and months from 0: Year 126 and Month 11 print as 2026-12.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%lldZ", rec.Year + 1900, rec.Month + 1, rec.Day,
                rec.Hour, rec.Min, rec.Sec, tenths % 10);
  return buf;
}

std::string NextPassLine(const TNextPass& n, const std::string& name, double now, const TTimeStyle& style) {
  const TRefinedPass& p = n.pass;
  std::string line = PadRight(name.substr(0, 16), 17);
  std::string date = "--", time = "--";
  if (std::isfinite(p.aos)) TimeTexts(p.aos, style, date, time);
  line += PadRight(date, 9) + PadRight(time, 9);
  // Before the pass the time to its AOS; during it "UP" and the time left.
  std::string countdown;
  // A pass with no known AOS also takes the "UP" branch. Once its LOS is behind now, the span is
  // negative and SpanText gives dashes.
  if (std::isfinite(p.aos) && p.aos > now) {
    countdown = SpanText(p.aos - now);
  } else {
    countdown = "UP " + SpanText(p.los - now);
  }
  line += PadRight(countdown, 11);
  std::string duration = std::isfinite(p.aos) && std::isfinite(p.los) ? SpanText(p.los - p.aos) : "--:--";
  line += Spaces(std::max(0, 7 - static_cast<int>(duration.size()))) + duration;
  line += Fixed(p.maxElevation * kRadToDeg, 7, 1);
  line += Fixed(std::isfinite(p.aosAzimuth) ? AzimuthDegrees(p.aosAzimuth, 0) : NAN, 6, 0);
  line += Fixed(std::isfinite(p.losAzimuth) ? AzimuthDegrees(p.losAzimuth, 0) : NAN, 6, 0);
  line += n.seenByEye ? " *" : "  ";
  return line;
}

namespace {

void Heading(TPrintJob& job, const TNextPasses& passes, const TTimeStyle& style) {
  TScanSites sites{passes.Sites().primary, passes.Sites().secondary};
  // Eight characters keep "05:50:12" of "05:50:12.3"; the heading needs no tenth.
  std::string from = DateText(passes.Now(), style) + " " + TenthsText(passes.Now(), style).substr(0, 8);
  for (const std::string& l : {std::string(), std::string("                                  Next Passes"),
                               std::string(), PrimarySiteLine(sites.primary), SecondarySiteLine(sites.secondary),
                               std::string("From ") + from + (style.utc ? " UTC" : " local time") + ", 24 hours",
                               std::string(), std::string(kNextPassPrintHeading), std::string(88, '-')})
    PrintLine(job, l);
}

std::string PrintLineOf(const TNextPass& n, const std::string& name, const TTimeStyle& style) {
  const TRefinedPass& p = n.pass;
  std::string line = n.seenByEye ? "* " : "  ";
  line += PadRight(name.substr(0, 15), 16);
  // Without an AOS the date is taken from p.first, so the row still has a day while its AOS time
  // shows "--".
  line += PadRight(DateText(std::isfinite(p.aos) ? p.aos : p.first, style), 11);
  line += PadRight(TenthsText(p.aos, style), 11) + PadRight(TenthsText(p.tca, style), 11) +
          PadRight(TenthsText(p.los, style), 10);
  line += Fixed(p.maxElevation * kRadToDeg, 6, 2);
  for (double az : {p.aosAzimuth, p.tcaAzimuth, p.losAzimuth})
    line += Fixed(std::isfinite(az) ? AzimuthDegrees(az, 2) : NAN, 7, 2);
  return line;
}

}  // namespace

void PrintNextPasses(TPrintJob& job, const TNextPasses& passes, const std::function<std::string(int)>& nameOf,
                     const TTimeStyle& style, const std::function<bool()>& stopRequested) {
  SetPrintStatus(job, "Printing Next Passes");
  Heading(job, passes, style);
  for (const TNextPass& n : passes.Passes()) {
    // A stop takes effect between rows and leaves just the loop: a paging job is still finished
    // below.
    if (stopRequested && stopRequested()) break;
    PrintLine(job, PrintLineOf(n, nameOf(n.satellite), style));
    if (job.PageFull()) {
      EndPage(job);
      StartPage(job);
      Heading(job, passes, style);
    }
  }
  if (job.paging) FinishPrintJob(job);
}
