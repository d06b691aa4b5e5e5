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
    if (a == "--") {
      // The options end: what follows is a command and its words as given,
      // a "--" among them included for the command's own options.
      if (o.command.empty()) {
        if (i + 1 >= args.size()) return o;
        if (!isCommand(args[++i])) {
          o.error = "unknown command " + args[i];
          return o;
        }
      }
      o.command.insert(o.command.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      return o;
    }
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
