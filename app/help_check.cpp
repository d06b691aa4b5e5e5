// The help build's check: the help sources' context numbers against the
// program's one list of help contexts (common/helpctx.h).
//   owt_helpcheck SOURCE.txt [SOURCE.txt ...]
// Every context that opens a topic must have one, and a topic may carry only
// numbers of that list; otherwise the faults go to standard error and the
// exit status is 1, so the help file is not built.
#include <iostream>
#include <set>

#include "common/helpctx.h"
#include "platform/tv/helpsource.h"
#include "platform/tv/helpsourcefiles.h"

int main(int argc, char** argv) {
  std::vector<tv::THelpSource> sources;
  if (std::string failed; !tv::ReadHelpSourceFiles({argv + 1, argv + argc}, sources, failed)) {
    std::cerr << failed << ": cannot open\n";
    return 1;
  }
  const tv::THelpCompileResult result = tv::CompileHelpSource(sources);
  for (const std::string& e : result.errors) std::cerr << e << "\n";
  if (!result.Ok()) return 1;
  std::set<std::uint16_t> topics(kHelpTopics.begin(), kHelpTopics.end());
  int faults = 0;
  for (const auto& [context, topic] : result.data.contexts) {
    if (topics.count(context) == 0) {
      std::cerr << "help: topic \"" << result.data.topics[topic].title << "\" carries context " << context
                << ", which common/helpctx.h does not list as a topic\n";
      ++faults;
    }
  }
  for (std::uint16_t context : kHelpTopics) {
    if (result.data.contexts.count(context) == 0) {
      std::cerr << "help: context " << context << " has no topic in the help sources\n";
      ++faults;
    }
  }
  return faults == 0 ? 0 : 1;
}
