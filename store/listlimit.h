#pragma once

// Most entries a list of the databases and the parameter file holds: the
// master satellite list (msats.dat), the master site list (msites.dat) and
// each active-name list.
inline constexpr int kListLimit = 200;
