/*
 * Turns one keystroke into a new focus and matched length for a list. The prefix is held only as a
 * length into the focused entry's text, so focus and length belong together between calls.
 * Backspace shortens the prefix, another character lengthens it, and the first entry from the top
 * that starts with it, ignoring ASCII case, takes the focus.
 */
#include "common/typeahead.h"

namespace {

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Upper(text[i]) != Upper(prefix[i])) return false;
  return true;
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

TTypeAhead TypeAhead(const std::function<std::string(int)>& textOf, int count, int focused,
                     int searchLen, unsigned char ch) {
  TTypeAhead result{focused, searchLen, false};
  const bool haveFocus = focused >= 0 && focused < count;
  std::string current = haveFocus ? textOf(focused) : std::string();
  // The focused entry may be shorter than the old length, and without focus the text is empty, so
  // the length is cut to fit.
  if (searchLen > static_cast<int>(current.size())) searchLen = static_cast<int>(current.size());
  if (searchLen < 0) searchLen = 0;

  int newLen;
  std::string search;
  if (ch == 8) {
    if (searchLen == 0) return result;
    newLen = searchLen - 1;
    search = current.substr(0, newLen);
  } else {
    newLen = searchLen + 1;
    search = current.substr(0, searchLen);
    search.push_back(static_cast<char>(ch));
  }

  // Backspace can move the focus too: on "Beta" with 1 matched, the prefix becomes empty and entry
  // 0 matches.
  for (int i = 0; i < count; ++i) {
    if (StartsWithNoCase(textOf(i), search)) {
      result.focused = i;
      result.searchLen = newLen;
      result.consumed = true;
      return result;
    }
  }
  // Nothing matches: the matched prefix stays as it was. A blank or a letter
  // is still swallowed so that it cannot fire a button's hot key.
  result.searchLen = searchLen;
  result.consumed = ch == ' ' || IsLetter(ch);
  return result;
}
