#pragma once
// Print prompts for a test that only wants the bytes: every file may be
// overwritten, a failing printer cancels the job, nothing is shown.
#include <string>

#include "print/printprompts.h"

namespace owttest {

class TQuietPrompts : public TPrintPrompts {
public:
  bool AskOverwrite() override { return true; }
  int AskRetry(int, bool) override { return kJobCanceled; }
  void OpenStatus(const std::string&) override {}
  void SetStatus(const std::string&) override {}
  void CloseStatus() override {}
  void Spooled(const std::string&, bool) override {}
};

}  // namespace owttest
