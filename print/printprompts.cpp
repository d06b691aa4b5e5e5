#include "print/printprompts.h"

namespace {

// Used when there is no screen to ask on: no questions can be asked,
// so an existing file is appended to and an error cancels the job.
class TSilentPrompts final : public TPrintPrompts {
public:
  bool AskOverwrite() override { return false; }
  int AskRetry(int, bool) override { return 11; }
  void OpenStatus(const std::string&) override {}
  void SetStatus(const std::string&) override {}
  void CloseStatus() override {}
  void Spooled(const std::string&, bool) override {}
};

TPrintPrompts* installed = nullptr;

}  // namespace

TPrintPrompts& PrintPrompts() {
  static TSilentPrompts silent;
  return installed ? *installed : silent;
}

void SetPrintPrompts(TPrintPrompts* prompts) { installed = prompts; }
