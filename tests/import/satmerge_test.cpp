#include <random>

#include "fixture.h"
#include "import/satmerge.h"
#include "store/companion.h"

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
    // Never an older set, and the same one is no update.
    if (value.Epoch < found->elements.Epoch || SameElements(value, found->elements)) return TMergeOutcome::Current;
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
      set.Epoch = 8000 + static_cast<double>(random() % 4);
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
        ASSERT_EQ(x.Epoch, y.Epoch) << "step " << step;
        if (i > 0) {
          ASSERT_LT(fast.SatAt(i - 1)->elements.Name.View(), x.Name.View());
        }
      }
    }
    EXPECT_EQ(fast.Count(), kListLimit);
  }
}

}  // namespace

namespace {

// Whatever order the sources come in, a satellite keeps the newest set it
// was given; the same set again is no update.
TEST(SatMergeTest, AnOlderOrTheSameSetIsCurrentNotAnUpdate) {
  TPublishedSet had;
  had.catalogNumber = 25544;
  had.bstar = 1e-4;
  TPublishedSet other = had;
  other.bstar = 2e-4;
  struct TCase {
    const char* what;
    double epoch, meanMotion;
    const TPublishedSet* published;
    TMergeOutcome outcome;
  } cases[] = {
      {"an older set", 8999.5, 15.6, &had, TMergeOutcome::Current},
      {"the same set", 9000.5, 15.5, &had, TMergeOutcome::Current},
      {"the same elements, another published set", 9000.5, 15.5, &other, TMergeOutcome::Updated},
      {"the same epoch, other elements", 9000.5, 15.6, &had, TMergeOutcome::Updated},
      {"a newer set", 9001.5, 15.5, &had, TMergeOutcome::Updated},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSatCollection list(200, 10);
    TQuietProgress progress;
    TSatElements e = NewSatElements();
    e.Name = "ISS";
    e.Catalog = "25544";
    e.Epoch = 9000.5;
    e.MeanMotion = 15.5;
    auto* sat = new TSatellite(e, 0, 0, false);
    list.Insert(sat);
    AttachPublished(*sat, had);
    TSatElements set = e;
    set.Epoch = c.epoch;
    set.MeanMotion = c.meanMotion;
    for (bool byCatalog : {false, true}) {
      if (byCatalog) set.Name = "ZARYA";  // found by its catalog number instead
      TSatMerger merger(list, progress);
      EXPECT_EQ(c.outcome, merger.MergeElements(set, true, c.published)) << byCatalog;
      EXPECT_EQ(1, list.Count());
      if (c.outcome == TMergeOutcome::Current) {
        EXPECT_EQ(9000.5, sat->elements.Epoch);
        EXPECT_EQ(15.5, sat->elements.MeanMotion);
        ASSERT_NE(nullptr, sat->Published());
        EXPECT_EQ(had, *sat->Published());
      } else {
        EXPECT_EQ(c.epoch, sat->elements.Epoch);
        EXPECT_EQ(*c.published, *sat->Published());
        break;  // the satellite has the set now
      }
    }
  }
}

}  // namespace
