#pragma once

#include <string_view>

class TLineSource;

// Element files saved from a browser arrive as the web page itself: its
// tags would become satellite names. Such a file is refused as a whole.

// True when the line holds a tag: "<", an optional "/", "!" or "?", a
// letter, and a ">" after it.
bool HoldsMarkup(std::string_view line);

// True when some line from here to the end holds a tag (an HTML or XML
// page). Where the source is left is of no use: rewind it to read it.
bool IsMarkupPage(TLineSource& in);
