// The display list's order, its duplicate rule and the purge that makes
// single items vanish at the next update while trails stay.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "graphics/displaylist.h"

namespace {

std::unique_ptr<TDisplayItem> Item(std::uint32_t layer, std::uint8_t state, std::uint16_t key, int tag = 0) {
  auto item = std::make_unique<TPointItem>();
  item->Layer = layer;
  item->State = state;
  item->Key = key;
  item->Position = {tag, 0};
  return item;
}

std::vector<std::tuple<std::uint32_t, int, int>> Order(TDisplayList& list) {
  std::vector<std::tuple<std::uint32_t, int, int>> out;
  for (std::size_t i = 0; i < list.Count(); ++i) out.emplace_back(list.At(i).Layer, list.At(i).State, list.At(i).Key);
  return out;
}

TEST(DisplayList, OrdersByLayerThenStateThenKey) {
  TDisplayList list;
  list.Insert(Item(3, 1, 0));
  list.Insert(Item(2, 2, 1));
  list.Insert(Item(2, 0, 5));
  list.Insert(Item(2, 2, 0));
  list.Insert(Item(300, 1, 0));  // layers beyond one byte keep their place
  list.Insert(Item(0, 1, 7));
  using T = std::tuple<std::uint32_t, int, int>;
  EXPECT_EQ(Order(list), (std::vector<T>{{0, 1, 7}, {2, 0, 5}, {2, 2, 0}, {2, 2, 1}, {3, 1, 0}, {300, 1, 0}}));
}

TEST(DisplayList, AnItemEqualToOnePresentIsDropped) {
  TDisplayList list;
  list.Insert(Item(2, 1, 0, 10));
  ASSERT_EQ(list.Count(), 1u);
  list.Insert(Item(2, 1, 0, 20));  // against one already settled
  list.Insert(Item(2, 1, 1, 30));
  list.Insert(Item(2, 1, 1, 40));  // against one added in the same batch
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.At(0).Position.x, 10);
  EXPECT_EQ(list.At(1).Position.x, 30);
}

TEST(DisplayList, PurgeKeepsOnlySingleItemsAsDrawn) {
  TDisplayList list;
  list.Insert(Item(1, 0, 0));  // drawn twice now: gone
  list.Insert(Item(1, 1, 0));  // single: waits to be erased
  list.Insert(Item(1, 2, 0));  // trail: stays on screen, leaves the list
  list.Purge();
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.At(0).State, 0);
  // The next update's new item of the same element sorts after the old one.
  list.Insert(Item(1, 1, 0, 5));
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.At(0).State, 0);
  EXPECT_EQ(list.At(1).Position.x, 5);
  list.Purge();
  EXPECT_EQ(list.Count(), 1u);
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
