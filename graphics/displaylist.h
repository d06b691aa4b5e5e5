#pragma once
// The moving elements of a view, drawn in XOR: an element drawn a second
// time erases itself. Items are kept in order of layer, state and key, so
// that an element's old items (erased) come before its new ones and each
// move-to precedes the line-tos that follow it.
#include <cstddef>
#include <memory>
#include <vector>

#include "graphics/displayitem.h"

class TDisplayList {
 public:
  explicit TDisplayList(std::size_t capacity = 1000);

  // Takes the item; one equal in layer, state and key to an item already
  // present is dropped.
  void Insert(std::unique_ptr<TDisplayItem> item);
  void DrawAll(TPen& pen);
  // Deletes the drawn items (state 0) and the trails (state 2); single
  // items (state 1) become drawn, to be erased at the next update.
  void Purge();
  void Clear();

  std::size_t Count();
  const TDisplayItem& At(std::size_t index);

 private:
  // Items are gathered unsorted and merged in when the list is next read:
  // one update adds thousands of them.
  void Settle();

  std::vector<std::unique_ptr<TDisplayItem>> items_;
  std::vector<std::unique_ptr<TDisplayItem>> pending_;
};
