#pragma once

#include <string>
#include <vector>

// The first start of a data folder, one rule for the folder `make run`
// prepares and for the installed program's data folder: a folder holding
// none of msats.dat, msites.dat, DEFAULT.PRM and owtsys.ini gets the sample
// element and site files, a database imported from them (msats.ext keeping
// their published sets, msats.trx the samples' transmitters, each satellite's
// first chosen for its frequencies), a DEFAULT.PRM from the defaults with seed.prm over
// them, and the SGP4/SDP4 model chosen in orbwatch.ini, the model those
// NORAD mean sets are made for.

// True when the folder (a host path) holds none of the four files.
bool IsFreshDataFolder(const std::string& folder);

struct TSeedResult {
  bool seeded = false;             // the folder was fresh and has been seeded
  std::vector<std::string> lines;  // what was done, and what failed
  bool ok = true;                  // every file that was to be written was written
};

// Seeds the current directory from the host folder samplesDir when it is
// fresh; a folder that is not fresh is left as it is. A non-empty mapPath
// (a DOS path) is written into DEFAULT.PRM in place of the default, for a
// program whose maps are not in the data folder.
TSeedResult SeedDataFolder(const std::string& samplesDir, const std::string& mapPath);
