#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "print/printerdef.h"
#include "print/printjob.h"
#include "print/printprompts.h"
#include "tests/support/scratch_dir.h"

// Scripted answers for the job's questions, and a record of what it showed.
class TScriptedPrompts : public TPrintPrompts {
public:
  bool overwrite = false;
  std::vector<int> retryAnswers;  // taken in order; cancel when used up
  std::function<void()> beforeRetryAnswer;
  std::vector<std::string> retryTexts;
  std::vector<std::string> shown;  // status window events
  std::vector<std::string> spooled;
  std::string spoolText;  // the box's text for the last one
  int overwriteAsked = 0;

  bool AskOverwrite() override {
    ++overwriteAsked;
    return overwrite;
  }
  int AskRetry(int code, bool printer) override {
    retryTexts.push_back(PrintErrorText(code, printer));
    if (beforeRetryAnswer) beforeRetryAnswer();
    if (retryAnswers.empty()) return kJobCanceled;
    const int answer = retryAnswers.front();
    retryAnswers.erase(retryAnswers.begin());
    return answer;
  }
  void OpenStatus(const std::string& title) override { shown.push_back("open:" + title); }
  void SetStatus(const std::string& text) override { shown.push_back("text:" + text); }
  void CloseStatus() override { shown.push_back("close"); }
  void Spooled(const std::string& file, bool queueFound) override {
    spooled.push_back(file);
    spoolText = SpooledText(file, queueFound);
  }
};

// Each test runs in a fresh directory with its own current printer
// definition and prompts.
class PrintTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = CurrentPrinterDef();
    CurrentPrinterDef() = TPrinterDef{};
    SetPrintPrompts(&prompts);
    unsetenv("OWT_MEMAVAIL");
  }
  void TearDown() override {
    // The prompts are a member of this object and a factory may be a local of the finished test,
    // so neither pointer may stay installed.
    SetPrintPrompts(nullptr);
    SetPrintOutputFactory(nullptr);
    CurrentPrinterDef() = saved_;
    unsetenv("OWT_PRINTER");
    unsetenv("OWT_MEMAVAIL");
  }
  static void WriteHost(const std::string& path, const std::string& bytes) { owttest::WriteFile(path, bytes); }
  static std::string ReadHost(const std::string& path) { return owttest::ReadFile(path); }

  owttest::TScratchDir scratch_{"owt_print"};
  // Members are built in the order of declaration, so this has to stay below scratch_.
  const std::string dir_ = scratch_.Path().string();
  TScriptedPrompts prompts;
  TPrinterDef saved_;
};
