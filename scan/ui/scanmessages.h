#pragma once

#include <string>
#include <vector>

// Message boxes with an OK button and centred lines.
void ScanWarning(const std::vector<std::string>& lines);
void ScanInformation(const std::vector<std::string>& lines);
