/*
 * Runs the command named by the first word and turns its end into an exit status. The commands
 * report faults by throwing, and the handlers here pick the stream and status for each kind.
 */
#include "cli/cli.h"

#include <ostream>

#include "cli/arguments.h"
#include "cli/ephemeris_command.h"
#include "cli/output_text.h"
#include "cli/passes.h"
#include "cli/usage.h"

bool IsCliCommand(const std::string& word) { return word == "passes" || word == "ephemeris"; }

int RunCliCommand(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
                  std::ostream& err) {
  try {
    if (args.empty() || !IsCliCommand(args.front())) throw TUsageError("no command given");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    int rc = args.front() == "passes" ? RunPassesCommand(rest, out, err, program) : RunEphemerisCommand(rest, out);
    // Flushing first brings a write failure still hidden in the buffer to light, and that failure
    // then overrides rc.
    out.flush();
    if (!out) {
      err << program << ": cannot write the output\n";
      return 1;
    }
    return rc;
  } catch (const THelpWanted&) {
    out << UsageText(program);
    out.flush();
    return out ? 0 : 1;
  } catch (const TUsageError& e) {
    err << program << ": " << MessageLine(e.what()) << '\n';
    return 2;
  } catch (const TDataError& e) {
    err << program << ": " << MessageLine(e.what()) << '\n';
    return 1;
  }
}
