#include <random>

#include "fixture.h"
#include "import/satmerge.h"

namespace {

// The merge rules written out plainly, one linear search per rule.
TMergeOutcome ReferenceMerge(TSatCollection& list, const TSatElements& set, bool matchCatalog) {
  TSatellite* found = nullptr;
  int index = 0;
  if (list.Search(&set.Name, index)) found = list.SatAt(index);
  if (found == nullptr) found = list.FindName(set.Name.View());
  TSatElements value = set;
  if (found == nullptr && matchCatalog) {
    for (int i = 0; i < list.Count() && found == nullptr; ++i)
      if (list.SatAt(i)->elements.Catalog == set.Catalog) found = list.SatAt(i);
    if (found != nullptr) value.Name = found->elements.Name;
  }
  if (found != nullptr) {
    list.AtDelete(list.IndexOf(found));
    found->elements = value;
    EXPECT_TRUE(list.Insert(found));
    return TMergeOutcome::Updated;
  }
  if (list.Count() >= kListLimit) return TMergeOutcome::Dropped;
  EXPECT_TRUE(list.Insert(new TSatellite(set, 0, 0, false)));
  return TMergeOutcome::Added;
}

TEST(SatMergeTest, AgreesWithThePlainRulesOverLongRandomRuns) {
  // Few base names written in several forms, few catalog numbers, so that
  // renames, catalog matches, key duplicates and a full list all occur.
  const char* forms[] = {"AO %d", "ao%d", "A O %d", "AO-%d", "Ao %d", "AO%d"};
  for (bool matchCatalog : {true, false}) {
    std::mt19937 random(1234);
    TSatCollection fast(200, 10), plain(200, 10);
    TQuietProgress progress;
    // Lists made elsewhere may hold names equal but for blanks and case.
    for (int d = 0; d < 20; ++d)
      for (const char* form : {"A O %d", "AO %d", "ao%d"}) {
        char name[32];
        std::snprintf(name, sizeof name, form, d);
        for (TSatCollection* list : {&fast, &plain}) {
          TSatElements e = NewSatElements();
          e.Name = name;
          e.Catalog = std::to_string(d);
          list->Insert(new TSatellite(e, 0, 0, false));
        }
      }
    TSatMerger merger(fast, progress);
    for (int step = 0; step < 4000; ++step) {
      TSatElements set = NewSatElements();
      char name[32];
      int number = static_cast<int>(random() % 150);
      std::snprintf(name, sizeof name, forms[random() % 6], number);
      set.Name = name;
      // Mostly the catalog number that goes with the name; now and then
      // another, so that catalog numbers change and collide.
      set.Catalog = std::to_string(random() % 20 == 0 ? random() % 400 : number);
      set.MeanMotion = 1 + step % 19;
      TMergeOutcome a = merger.MergeElements(set, matchCatalog);
      TMergeOutcome b = ReferenceMerge(plain, set, matchCatalog);
      ASSERT_EQ(a, b) << "step " << step;
      ASSERT_EQ(fast.Count(), plain.Count());
      for (int i = 0; i < fast.Count(); ++i) {
        const TSatElements& x = fast.SatAt(i)->elements;
        const TSatElements& y = plain.SatAt(i)->elements;
        ASSERT_EQ(x.Name, y.Name) << "step " << step;
        ASSERT_EQ(x.Catalog, y.Catalog) << "step " << step;
        ASSERT_EQ(x.MeanMotion, y.MeanMotion) << "step " << step;
        if (i > 0) {
          ASSERT_LT(fast.SatAt(i - 1)->elements.Name.View(), x.Name.View());
        }
      }
    }
    EXPECT_EQ(fast.Count(), kListLimit);
  }
}

}  // namespace
