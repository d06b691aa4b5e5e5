#include "graphics/displaylist.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

auto SortKey(const TDisplayItem& i) { return std::tuple(i.Layer, i.State, i.Key); }

bool Before(const std::unique_ptr<TDisplayItem>& a, const std::unique_ptr<TDisplayItem>& b) {
  return SortKey(*a) < SortKey(*b);
}

bool Same(const std::unique_ptr<TDisplayItem>& a, const std::unique_ptr<TDisplayItem>& b) {
  return SortKey(*a) == SortKey(*b);
}

}  // namespace

TDisplayList::TDisplayList(std::size_t capacity) {
  items_.reserve(capacity);
  pending_.reserve(capacity);
}

void TDisplayList::Insert(std::unique_ptr<TDisplayItem> item) {
  if (item) pending_.push_back(std::move(item));
}

void TDisplayList::Settle() {
  if (pending_.empty()) return;
  // Stable: of equal new items the first added is kept, and an item already
  // present wins over a new equal one.
  std::stable_sort(pending_.begin(), pending_.end(), Before);
  std::vector<std::unique_ptr<TDisplayItem>> merged;
  merged.reserve(std::max(items_.capacity(), items_.size() + pending_.size()));
  std::merge(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()),
             std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()),
             std::back_inserter(merged), Before);
  merged.erase(std::unique(merged.begin(), merged.end(), Same), merged.end());
  items_.swap(merged);
  pending_.clear();
}

void TDisplayList::DrawAll(TPen& pen) {
  Settle();
  for (const auto& item : items_) item->Draw(pen);
}

void TDisplayList::Purge() {
  Settle();
  std::erase_if(items_, [](const std::unique_ptr<TDisplayItem>& i) { return i->State == 0 || i->State == 2; });
  // Turning every 1 into 0 keeps the order: within a layer no state 0 item
  // remains to be passed.
  for (auto& i : items_) i->State = 0;
}

void TDisplayList::Clear() {
  items_.clear();
  pending_.clear();
}

std::size_t TDisplayList::Count() {
  Settle();
  return items_.size();
}

const TDisplayItem& TDisplayList::At(std::size_t index) {
  Settle();
  return *items_[index];
}
