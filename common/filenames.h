#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Rules for the file and folder names the user types, in DOS form
// ("C:\OWT\MAPS\TLE.TXT"); "\" and "/" both separate.

// The directory part including its last separator ("C:\DATA\"), a bare
// drive ("C:" of "C:X.TXT"), or empty when the text is a plain name.
std::string_view DirectoryPart(std::string_view fileName);
// What follows the directory part.
std::string_view NamePart(std::string_view fileName);
// The extension of the name part with its dot (".TXT"), or empty.
std::string_view ExtensionPart(std::string_view fileName);

// A character no DOS file name may hold.
bool IsBadFileNameChar(unsigned char c);
bool HasBadFileNameChars(std::string_view text);

// True when the name belongs to the program or to DOS and may not be used.
bool IsReservedFileName(std::string_view fileName);

// What is wrong with a typed file name, in the order it is checked.
enum class TFileNameFault { None, NoDirectory, InvalidName, NoName, Reserved };

// `directoryExists` gets the directory part ("C:\DATA\" or "C:") and says
// whether it names an existing directory or, for a bare drive, a valid drive.
TFileNameFault CheckFileName(std::string_view fileName,
                             const std::function<bool(const std::string&)>& directoryExists);

// The message lines (joined by carriage returns, each centred) for a fault.
std::string FileNameFaultMessage(TFileNameFault fault, std::string_view fileName);
// The help context of that message.
unsigned short FileNameFaultHelpCtx(TFileNameFault fault);

// The folders CreatePath makes for a full path, top level first:
// "C:\A\B\C" gives C:\A, C:\A\B, C:\A\B\C. Empty when the path has no
// folder below its root.
std::vector<std::string> FolderLevels(std::string_view fullPath);
// CreatePath refuses paths deeper than this below the root.
constexpr std::size_t kMaxFolderLevels = 10;

// A path without its trailing separator, unless it is a root ("C:\").
std::string WithoutTrailingSlash(std::string_view path);
