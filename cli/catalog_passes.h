#pragma once

#include <iosfwd>
#include <string>

#include "cli/arguments.h"
#include "scan/passline.h"
#include "scan/scancore.h"

// `passes --catalog [--group NAME] [--name TEXT] [--visible]`: the passes of
// every catalog object that matches (decayed ones never), by the scan's own
// core, streamed as they are found: objects in catalog number order, the
// passes of each in time order. The text form is the pass summary's
// heading and lines. Throws TUsageError and TDataError.
struct TCatalogPassesJob {
  TScanSites sites;
  TScanSpan span;
  TTimeStyle style;
  TFormat format = TFormat::Text;
  std::string model;
  double step = 60;
  std::string heading;  // the text form's heading lines
};
void RunCatalogPasses(const TArguments& a, const TCatalogPassesJob& job, std::ostream& out, std::ostream& err,
                      const std::string& program);
