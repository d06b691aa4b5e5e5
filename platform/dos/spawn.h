#pragma once

#include <string>
#include <vector>

namespace dos {

// Starts a program without waiting for it: the program's spawn path, no
// shell in between. command is the program (a host path, or a bare name
// along PATH) and its arguments; environment holds "NAME=value" entries
// added to ours (a name already there takes the new value). Its standard
// input is /dev/null and its output is thrown away, so it can neither read
// the keyboard nor write over the screen; it leads a process group of its
// own. Returns 0, or the DOS code of why it could not be started (2 when
// it does not exist).
int Spawn(const std::vector<std::string>& command, const std::vector<std::string>& environment);

// Collects the programs Spawn started that have ended, so none is left a
// zombie; never waits. Gives how many are still running.
int ReapSpawned();

}  // namespace dos
