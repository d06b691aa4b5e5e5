#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/tv/formatstr.h"
#include "platform/tv/msgbox.h"

// The kinds, placement and buttons of a message box are the framework's
// option bits.
using tv::mfCancelButton;
using tv::mfConfirmation;
using tv::mfError;
using tv::mfInformation;
using tv::mfInsertInApp;
using tv::mfNoButton;
using tv::mfOKButton;
using tv::mfOKCancel;
using tv::mfWarning;
using tv::mfYesButton;
using tv::mfYesNoCancel;

// Size of every message box of the program.
constexpr int kMessageBoxWidth = 50;
constexpr int kMessageBoxHeight = 9;

// A box 50 by 9 centred in the desktop (or the whole application with
// mfInsertInApp) showing the text — carriage returns start lines, a line
// that begins with character 3 is centred — with the chosen buttons, run
// modally. Returns the command that closed it (cmYes, cmNo, cmOK, cmCancel);
// cmCancel when there is nowhere to show it.
std::uint16_t MessageBox(std::string_view text, std::uint16_t options, std::uint16_t helpCtx);
// The same with the framework's argument formatting applied to the text.
std::uint16_t MessageBox(std::string_view format, const std::vector<tv::TFormatArg>& args,
                         std::uint16_t options, std::uint16_t helpCtx);

// The two standard messages. ConfirmDelete gives cmYes when the user agrees.
void LowMemoryMessage();
std::uint16_t ConfirmDelete();
