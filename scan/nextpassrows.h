#pragma once

#include <functional>
#include <string>

#include "scan/nextpasses.h"
#include "scan/passline.h"

struct TPrintJob;

// The next passes as the window lists them and as their printout gives
// them. Times in UTC or local time by the style.

inline constexpr const char* kNextPassHeading =
    "Satellite        AOS Date AOS Time Countdown     Dur.  MaxEl AOSAz LOSAz V";

// A window line: name, AOS, the time to AOS (or "UP" and the time left),
// duration, maximum elevation, AOS and LOS azimuth, and "*" when the pass
// can be seen by eye.
std::string NextPassLine(const TNextPass& pass, const std::string& name, double now, const TTimeStyle& style);

// Hours, minutes and seconds of a span of days: "1:02:03", "02:03" under an
// hour; "--:--" when it is not known.
std::string SpanText(double days);

// Time of day to the tenth of a second: "05:50:12.3"; "--" unknown.
std::string TenthsText(double t, const TTimeStyle& style);
// The date of t in the style.
std::string DateText(double t, const TTimeStyle& style);
// An ISO 8601 UTC time to the tenth of a second: "2026-12-24T05:50:12.3Z".
std::string IsoTenths(double t);

// The window's printout: a heading with the sites, then a line a pass with
// the refined times and angles. The names are the satellites' in the set.
void PrintNextPasses(TPrintJob& job, const TNextPasses& passes, const std::function<std::string(int)>& nameOf,
                     const TTimeStyle& style, const std::function<bool()>& stopRequested);

inline constexpr const char* kNextPassPrintHeading =
    "V Satellite       AOS Date   AOS Time   TCA Time   LOS Time   MaxEl  AOSAz  TCAAz  LOSAz";
