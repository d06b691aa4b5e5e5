#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// A fault in what the user typed: exit status 2, the text on one line.
class TUsageError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A fault in the data the command works on: exit status 1.
class TDataError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// -h or --help among the options: the help is shown instead (exit status 0).
class THelpWanted : public std::exception {
public:
  const char* what() const noexcept override { return "help"; }
};

// The options of one command: "--name value" or "--name=value", each name
// at most once, plus the words that are no option.
struct TArguments {
  std::map<std::string, std::string> options;
  std::vector<std::string> words;

  std::optional<std::string> Find(const std::string& name) const;
};

// Splits args; a name outside known and flags, a repeated name or a missing
// value is a usage error. Flags take no value (their value is empty). "--"
// ends the options: all after it are words. -h and --help throw THelpWanted.
// Any other word starting with "-" is an unknown option.
TArguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& known,
                          const std::set<std::string>& flags = {});

// "2026-12-24T12:00:00Z" (seconds, a fraction of them and the zone letter or
// "+00:00" optional) to a day number; a usage error naming the option when
// the text is no time the program can hold (1970 through 2037).
double ParseIsoTime(const std::string& text, const std::string& option);
// The same instant back, to the millisecond when it is not a whole second.
std::string FormatIsoTime(double day);
// The day number as Unix milliseconds, rounded: the times the output gives,
// and durations taken between them.
std::int64_t RoundedMs(double day);
// t on the grid of steps from start, when adding the steps up left it less
// than a millisecond away from one; t itself otherwise.
double OnStepGrid(double t, double start, double step);

// A real number above 0; a usage error naming the option otherwise.
double ParsePositive(const std::string& text, const std::string& option);

// Names separated by commas, blanks around each taken off; empty names are
// a usage error.
std::vector<std::string> SplitNames(const std::string& text, const std::string& option);

// "text" (the default), "csv" or "json".
enum class TFormat { Text, Csv, Json };
TFormat ParseFormat(const std::optional<std::string>& text);
