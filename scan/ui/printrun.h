#pragma once

#include <functional>
#include <string>

struct TPrintJob;

// A printout of the scan windows: the output destination dialog with the
// file name proposed and the window's destination (the one chosen last
// there, kept in `destination`), the job with its status window, then
// print on it. Reports a job that cannot be made or does not start.
void RunScanPrintout(int& destination, const std::string& proposal, const std::function<void(TPrintJob&)>& print);
