// Apart from the screen: terminfo's own header defines names (lines,
// columns, ...) the screen's code uses.
#include "platform/tv/cursesscreen.h"

#include <ncursesw/curses.h>
#include <term.h>

namespace tv {

bool TerminalCanDraw(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) return false;
  // A terminal that cannot put the cursor where the screen wants it (dumb)
  // could only scroll lines past.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool can = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return can;
}

}  // namespace tv
