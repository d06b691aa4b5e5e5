#include "app/start_options.h"

TStartOptions ParseStartOptions(const std::vector<std::string>& args, bool (*isCommand)(const std::string&)) {
  TStartOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dir" || a.rfind("--dir=", 0) == 0) {
      if (o.dir) {
        o.error = "--dir given twice";
        return o;
      }
      if (a == "--dir") {
        if (i + 1 >= args.size()) {
          o.error = "--dir needs a folder";
          return o;
        }
        o.dir = args[++i];
      } else {
        o.dir = a.substr(6);
      }
      if (o.dir->empty()) {
        o.error = "--dir needs a folder";
        return o;
      }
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
  text += " [--dir DIR]                 the satellite tracker on the terminal\n       ";
  text += p;
  text += " passes [options]           mutually visible passes\n       ";
  text += p;
  text += " ephemeris SAT [options]    per step position and look angles\n       ";
  text += p;
  text += " --help | --version\n"
          "\n"
          "  --dir DIR          the data folder (databases, settings, printouts)\n"
          "\n"
          "passes:\n"
          "  --sats NAME,...    satellites (default: the active satellites)\n"
          "  --sites NAME[,NAME] primary and secondary site (default: those of the settings)\n"
          "  --from T           start, ISO 8601 UTC as 2026-12-24T12:00:00Z (default: now)\n"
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
