#pragma once

#include <string>

// What a print job asks of the user and shows while it runs: the boxes of
// print/ui once the program installs them (InstallPrintDialogs), else silent
// answers (append, cancel on errors); tests install their own. The engine
// knows only this interface, never the dialogs above it.
class TPrintPrompts {
public:
  virtual ~TPrintPrompts() = default;
  // "The printer output file designated already exists..." - true for Yes.
  virtual bool AskOverwrite() = 0;
  // The retry box for an I/O result: 10 (OK, retry) or 11 (cancel).
  virtual int AskRetry(int ioResult, bool printer) = 0;
  // The job's status window.
  virtual void OpenStatus(const std::string& title) = 0;
  virtual void SetStatus(const std::string& text) = 0;
  virtual void CloseStatus() = 0;
  // The printer job went to a spool file: no queue program exists, or it
  // was there (queueFound) and did not take the job.
  virtual void Spooled(const std::string& spoolFile, bool queueFound) = 0;
};

// The prompts jobs use. Passing null restores the silent answers.
TPrintPrompts& PrintPrompts();
void SetPrintPrompts(TPrintPrompts* prompts);
