#pragma once

#include <string>
#include <vector>

#include "platform/tv/helpfile.h"

namespace tv {

// A help topic laid out for a viewer of a given width: wrapped paragraphs
// broken at blanks, and each cross reference placed on the screen lines it
// covers (a reference broken across lines has one piece per line).
struct THelpLayoutRef {
  size_t ref;     // index into the topic's cross references
  int line;       // screen line in the layout
  int column;     // first column on that line
  int length;     // cells on that line
};

struct THelpLayout {
  std::vector<std::string> lines;
  std::vector<THelpLayoutRef> refs;  // in reading order
};

THelpLayout LayoutHelpTopic(const THelpTopic& topic, int width);

}  // namespace tv
