#include "app/start_options.h"

namespace {

// "--name VALUE" or "--name=VALUE" at args[i]: false when args[i] is no such
// option; else the value goes in and i moves past it, or error is set.
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& name, const char* what,
               std::optional<std::string>& value, std::string& error) {
  const std::string& a = args[i];
  const std::string flag = "--" + name;
  if (a != flag && a.rfind(flag + "=", 0) != 0) return false;
  if (value) {
    error = flag + " given twice";
    return true;
  }
  if (a == flag) {
    if (i + 1 >= args.size()) {
      error = flag + " needs " + what;
      return true;
    }
    value = args[++i];
  } else {
    value = a.substr(flag.size() + 1);
  }
  if (value->empty()) error = flag + " needs " + what;
  return true;
}

}  // namespace

TStartOptions ParseStartOptions(const std::vector<std::string>& args, bool (*isCommand)(const std::string&)) {
  TStartOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeValue(args, i, "dir", "a folder", o.dir, o.error) ||
        TakeValue(args, i, "clock", "a time", o.clock, o.error)) {
      if (!o.error.empty()) return o;
    } else if (!o.command.empty()) {
      o.command.push_back(a);
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (isCommand(a)) {
      o.command.push_back(a);
    } else {
      o.error = (a.rfind("-", 0) == 0 ? "unknown option " : "unknown command ") + a;
      return o;
    }
  }
  return o;
}

std::string UsageText(const std::string& p) {
  std::string text = "Usage: ";
  text += p;
  text += " [--dir DIR] [--clock TIME]  the satellite tracker on the terminal\n       ";
  text += p;
  text += " passes [options]           mutually visible passes\n       ";
  text += p;
  text += " ephemeris SAT [options]    per step position and look angles\n       ";
  text += p;
  text += " --help | --version\n"
          "\n"
          "  --dir DIR          the data folder (databases, settings, printouts)\n"
          "  --clock TIME       start the program's clock at TIME, ISO 8601 UTC as\n"
          "                     2026-12-24T12:00:00Z; it runs on from there, or stands\n"
          "                     still with a ! at the end (default: OWT_CLOCK, else the\n"
          "                     computer's clock)\n"
          "\n"
          "passes:\n"
          "  --sats NAME,...    satellites (default: the active satellites)\n"
          "  --sites NAME[,NAME] primary and secondary site (default: those of the settings)\n"
          "  --from T           start, ISO 8601 UTC as 2026-12-24T12:00:00Z (default: the\n"
          "                     clock's now)\n"
          "  --days N           span in days (default 1)\n"
          "  --step SECONDS     scan step (default 60)\n"
          "  --catalog          every object of the catalog instead (decayed ones never),\n"
          "                     streamed in catalog number order\n"
          "  --group NAME       with --catalog: the objects a source or group listed\n"
          "  --name TEXT        with --catalog: the objects whose name holds the text\n"
          "  --visible          with --catalog: passes seen from a dark site, the satellite sunlit\n"
          "ephemeris:\n"
          "  --site NAME        site (default: the primary site)\n"
          "  --from T --to T    span (default: now to one hour later)\n"
          "  --step SECONDS     step (default 60)\n"
          "both:\n"
          "  --format text|csv|json   text: the program's printout lines\n"
          "  --model classic|sgp4     orbit model (default: the one chosen in the program)\n"
          "\n"
          "A bad name, time or number ends the command with one line on standard\n"
          "error and exit status 2. The commands write no file.\n";
  return text;
}
