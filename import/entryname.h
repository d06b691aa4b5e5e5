#pragma once

#include <string>
#include <string_view>

// Names read from element and site files are stored as the databases hold
// names: CP437 bytes that show as themselves. Control characters (an
// escape, a bell) are dropped: shown or printed, they would act on the
// user's terminal or printer instead.

// A name from a file of CP437 text (two-line files, sites.txt).
std::string NameWithoutControls(std::string_view bytes);

// A name from UTF-8 text (OMM): each character as its CP437 code, "?"
// where CP437 lacks it; bytes that are no UTF-8 stay the CP437 characters
// they are, not split into others.
std::string NameFromUtf8(std::string_view text);
