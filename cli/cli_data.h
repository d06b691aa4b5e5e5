#pragma once

#include <optional>
#include <string>

class TSatellite;
class TSite;

// The databases and settings of the current directory, read as the program
// reads them at start; nothing is written. A missing satellite or site
// database is a data error.
void LoadCliData();

// The record of that name (blanks and case do not count); a usage error
// when there is none.
TSatellite& SatelliteNamed(const std::string& name);
const TSite& SiteNamed(const std::string& name);

// The orbit model the command computes with: --model when given, else the
// stored choice (ORBITMODEL in orbwatch.ini, read by LoadCliData), else the
// classic one. It is set in force (OrbitModels) for the satellites, the
// scan and the tracker, and its name returned. A value that names no model
// the program offers is a usage error.
std::string ChosenModel(const std::optional<std::string>& option);
