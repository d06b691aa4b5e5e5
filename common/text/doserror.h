#pragma once

#include <string>

// Which program asks: code 8 has a text only in the installer.
enum class TErrorTexts { Main, Installer };

// The user's text for a DOS or run-time error code; unknown codes give the
// code in decimal.
std::string DosErrorText(int code, TErrorTexts program = TErrorTexts::Main);
