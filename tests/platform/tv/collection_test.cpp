/*
 * Exercises the pointer collections: how they grow, what they own, how they report errors, how
 * they search and where sorted items land. Ownership is measured by items that count their own
 * constructions and destructions, so a lost or doubly freed item changes the total. Tests that
 * insert stack objects call DeleteAll before leaving, because a collection destroys whatever it
 * still holds when it goes out of scope.
 */
#include "platform/tv/collection.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/tv/stringcollection.h"

namespace {

// Counts live instances so ownership mistakes show up.
struct TCounted : tv::TObject {
  static inline int alive = 0;
  explicit TCounted(int v) : value(v) { ++alive; }
  ~TCounted() override { --alive; }
  int value;
};

TEST(CollectionTest, GrowsByDeltaAndFreesWhatItOwns) {
  {
    tv::TCollection c(2, 3);
    EXPECT_EQ(c.Limit(), 2);
    EXPECT_EQ(c.Delta(), 3);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(c.Insert(new TCounted(i)));
    EXPECT_EQ(c.Count(), 6);
    EXPECT_EQ(c.Limit(), 8);  // 2, then 5, then 8
    EXPECT_EQ(TCounted::alive, 6);

    // Takes the item with value 2 through both kinds of removal: Delete gives it back alive,
    // AtInsert puts it in again at index 0, and AtFree then destroys it, so the count of live
    // items falls from 6 to 5.
    void* third = c.At(2);
    c.Delete(third);  // removed, not destroyed
    EXPECT_EQ(TCounted::alive, 6);
    EXPECT_EQ(c.IndexOf(third), -1);
    ASSERT_TRUE(c.AtInsert(0, third));
    EXPECT_EQ(static_cast<TCounted*>(c.At(0))->value, 2);
    c.AtFree(0);
    EXPECT_EQ(TCounted::alive, 5);
    c.Free(c.At(c.Count() - 1));
    EXPECT_EQ(TCounted::alive, 4);
    EXPECT_EQ(c.Count(), 4);
  }
  // The collection died at the closing brace and took its last four items with it.
  EXPECT_EQ(TCounted::alive, 0);
}

TEST(CollectionTest, FullWithoutGrowthIsOutOfMemory) {
  tv::TCollection c(1, 0);
  TCounted one(1), two(2);
  ASSERT_TRUE(c.Insert(&one));
  EXPECT_FALSE(c.Insert(&two));
  EXPECT_EQ(c.Status(), 999);
  EXPECT_EQ(c.Count(), 1);
  c.DeleteAll();  // stack objects: only remove the pointers

  tv::TCollection big(tv::kMaxCollectionSize, 10);
  // The same pointer fills every slot, since a plain collection accepts duplicates. At the maximum
  // size even a delta of 10 gives no more room.
  for (int i = 0; i < tv::kMaxCollectionSize; ++i) ASSERT_TRUE(big.Insert(&one));
  EXPECT_FALSE(big.Insert(&one));
  EXPECT_EQ(big.Status(), 999);
  big.DeleteAll();
}

TEST(CollectionTest, IndexErrorsLeaveTheCollectionAlone) {
  tv::TCollection c(4, 4);
  TCounted a(1);
  EXPECT_EQ(c.At(0), nullptr);
  EXPECT_EQ(c.Status(), tv::coIndexError);
  // Cleared so that the next status check proves a new error, not the one left by At.
  c.ClearError();
  EXPECT_FALSE(c.AtInsert(1, &a));
  EXPECT_EQ(c.Status(), tv::coIndexError);
  c.AtDelete(0);
  c.AtFree(-1);
  EXPECT_EQ(c.Count(), 0);
}

TEST(CollectionTest, SearchesAndIterates) {
  tv::TCollection c(4, 4);
  for (int i = 0; i < 5; ++i) c.Insert(new TCounted(i * 10));
  auto value = [](void* p) { return static_cast<TCounted*>(p)->value; };
  EXPECT_EQ(value(c.FirstThat([&](void* p) { return value(p) > 15; })), 20);
  EXPECT_EQ(value(c.LastThat([&](void* p) { return value(p) > 15; })), 40);
  EXPECT_EQ(c.FirstThat([&](void* p) { return value(p) > 99; }), nullptr);
  int sum = 0;
  c.ForEach([&](void* p) { sum += value(p); });
  EXPECT_EQ(sum, 100);
  // The action may remove the item it is handed.
  c.ForEach([&](void* p) {
    // Frees 0, 20 and 40 during the walk and leaves 10 and 30. The walk has to allow for later
    // items moving down when one is removed.
    if (value(p) % 20 == 0) c.Free(p);
  });
  EXPECT_EQ(c.Count(), 2);
}

TEST(StringCollectionTest, ByteOrderAndNoDuplicates) {
  tv::TStringCollection c(10, 5);
  for (const char* s : {"ao13", "ZARYA", "Zarya", "AO", "ZARYA", ""}) c.InsertStr(s);
  std::vector<std::string> got;
  for (int i = 0; i < c.Count(); ++i) got.push_back(*c.StrAt(i));
  EXPECT_EQ(got, (std::vector<std::string>{"", "AO", "ZARYA", "Zarya", "ao13"}));
  int index = -1;
  std::string key = "Zarya";
  EXPECT_TRUE(c.Search(&key, index));
  EXPECT_EQ(index, 3);
  // A failed search still sets the index, to the place where the key would be inserted: "Zz" sorts
  // after "Zarya" at 3 and before "ao13", which gives 4.
  key = "Zz";
  EXPECT_FALSE(c.Search(&key, index));
  EXPECT_EQ(index, 4);
}

// Items with a key and an identity, to see where equal keys go.
struct TKeyed : tv::TObject {
  TKeyed(int k, char t) : key(k), tag(t) {}
  int key;
  char tag;
};

class TKeyedCollection : public tv::TSortedCollection {
public:
  TKeyedCollection() : tv::TSortedCollection(4, 4) {}
  // Receives what KeyOf returns, so both pointers lead to int keys and not to items.
  int Compare(const void* a, const void* b) const override {
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
  }
  const void* KeyOf(const void* item) const override { return &static_cast<const TKeyed*>(item)->key; }
};

std::string Tags(const TKeyedCollection& c) {
  std::string s;
  for (int i = 0; i < c.Count(); ++i) s += static_cast<TKeyed*>(c.At(i))->tag;
  return s;
}

TEST(SortedCollectionTest, DuplicatesFlagDecidesEqualKeys) {
  TKeyedCollection unique;
  TKeyed a(2, 'a'), b(1, 'b'), c(2, 'c'), d(3, 'd');
  for (TKeyed* k : {&a, &b, &c, &d}) unique.Insert(k);
  EXPECT_EQ(Tags(unique), "bad");  // the second key 2 was refused
  EXPECT_EQ(unique.IndexOf(&c), -1);
  EXPECT_EQ(unique.IndexOf(&a), 1);
  unique.DeleteAll();

  TKeyedCollection dup;
  dup.duplicates = true;
  // Grows as a, then ba, then bca, then bcad. IndexOf must tell items with equal keys apart by
  // pointer, hence 1 for c and 2 for a.
  for (TKeyed* k : {&a, &b, &c, &d}) ASSERT_TRUE(dup.Insert(k));
  EXPECT_EQ(Tags(dup), "bcad");  // a later equal key goes before the earlier
  EXPECT_EQ(dup.IndexOf(&a), 2);
  EXPECT_EQ(dup.IndexOf(&c), 1);
  dup.DeleteAll();
}

}  // namespace
