#pragma once
#include <functional>
#include <string>

// Type-ahead search of a list: each typed character extends the matched
// prefix of the focused entry; Backspace takes one back.
struct TTypeAhead {
  int focused;    // the entry to focus
  int searchLen;  // how many leading characters are matched
  bool consumed;  // whether the key is used up
};

// `textOf(i)` gives entry i of `count`. `ch` is the key's character.
TTypeAhead TypeAhead(const std::function<std::string(int)>& textOf, int count, int focused,
                     int searchLen, unsigned char ch);
