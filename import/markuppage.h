#pragma once

#include <string>

// Element files saved from a browser arrive as the web page itself: its
// tags would become satellite names. Such a file is refused as a whole.

// True when the line holds a tag: "<", an optional "/", "!" or "?", a
// letter, and a ">" after it.
bool HoldsMarkup(const std::string& line);

// True when some line of the file holds a tag (an HTML or XML page); false
// also when the file cannot be read (the import reports that itself).
bool IsMarkupPage(const std::string& dosPath);
