#pragma once

#include <string>

// What a print job asks of the user and shows while it runs. The program
// installs the framework's dialogs (InstallPrintDialogs); tests install
// their own answers.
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
  // The printer job went to a spool file because no queue program exists.
  virtual void Spooled(const std::string& spoolFile) = 0;
};

// The prompts jobs use; never null once InstallPrintDialogs or
// SetPrintPrompts ran. Passing null restores the framework's dialogs.
TPrintPrompts& PrintPrompts();
void SetPrintPrompts(TPrintPrompts* prompts);
