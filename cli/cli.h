#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command line for scripts: `passes` and `ephemeris` run without the
// screen on the databases and settings of the current directory, and write
// nothing but their output.

// True for the words that name a command.
bool IsCliCommand(const std::string& word);

// Runs the command args[0] with the options after it. program names the
// program in error lines ("owt3: ..."). Returns the exit status: 0, 1 when
// the data cannot be read or holds nothing to compute, 2 for a bad name,
// time, number or option (one line on err).
int RunCliCommand(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
                  std::ostream& err);
