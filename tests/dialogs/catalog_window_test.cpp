// View / Catalog over 100,000 objects: searching, filtering, Ins into the
// master list under its limit and at it, Del.
#include "dialog_fixture.h"
#include "dialogs/catalog_window.h"
#include "platform/dos/clock.h"
#include "store/catalogdb.h"
#include "store/catalogfile.h"
#include "store/catalogorbit.h"
#include "store/companion.h"
#include "tests/support/catalog_sets.h"

namespace {

using tv::THeadlessScreen;
using namespace tv;

// Each test gets a freshly written catalog file, and the same objects stay in sets_. Expected
// counts are worked out from sets_ and compared with the count line on the screen.
class CatalogWindowTest : public TDialogTest {
protected:
  void SetUp() override {
    TDialogTest::SetUp();
    dos::ZoneOffset = 0;
    sets_ = owttest::MakeCatalogSets(100000);
    TCatalog catalog;
    // Odd catalog numbers go into the group "active" and even ones into "weather", so 25545 is
    // active and 25546 weather. The filter test relies on exactly these two group names.
    for (const TOmmSet& s : sets_) catalog.Merge(s, s.NORAD_CAT_ID % 2 ? "active" : "weather", 0);
    ASSERT_EQ(WriteCatalogFile(kCatalogFileName, catalog), 0);
    // The window has to read the catalog from the file: the damage test alters the bytes after
    // this point and still expects the message.
    ResetCatalog();
  }
  void TearDown() override {
    ResetCatalog();
    TDialogTest::TearDown();
  }
  // How many of the sets match, by the rules the window states.
  template <class F>
  int CountSets(F f) const {
    int n = 0;
    for (const TOmmSet& s : sets_) n += f(s) ? 1 : 0;
    return n;
  }
  static bool InOrbit(const TOmmSet& s) { return !SetSaysDecayed(s); }
  // The count line the scripts wait for. The total is fixed at 100000, so a step after a deletion
  // has to spell out its own text.
  static std::string Objects(int n) { return std::to_string(n) + " of 100000 objects"; }

  std::vector<TOmmSet> sets_;
  dos::TFixedClock fixedClock_{owttest::kCatalogReference / 1000000};
  // Members are built in this order and destroyed in reverse, so fixedClock_ has to be declared
  // first: clock_ refers to it and must go before it does. The time is the reference that the age
  // filter's expected count uses, divided by a million for the clock.
  dos::TScopedClock clock_{fixedClock_};
};

TEST_F(CatalogWindowTest, TypingSearchesNamesAndANumberOrDesignatorFindsItsObject) {
  const int inOrbit = CountSets(InOrbit);
  // Finding the text at position 0 makes this a prefix test. The names are in capitals and the
  // script types small letters, so the search has to ignore case.
  const int starlink1 = CountSets([](const TOmmSet& s) { return InOrbit(s) && s.OBJECT_NAME.rfind("STARLINK-1", 0) == 0; });
  const TOmmSet& far = sets_[99000];
  TUiScript s(screen);
  s.Type(Objects(inOrbit), "starlink-1")
      .When(Objects(starlink1), [](THeadlessScreen& sc) { sc.FeedKey(kbBack); })
      .When(Objects(CountSets([](const TOmmSet& x) { return InOrbit(x) && x.OBJECT_NAME.rfind("STARLINK-", 0) == 0; })),
            [&](THeadlessScreen& sc) {
              // Alt-F goes to the find field and Ctrl-Y empties it. Without that the number would
              // be added to "starlink-" and match nothing.
              sc.FeedKey(kbAltF);
              sc.FeedKey(kbCtrlY);
              sc.FeedText(std::to_string(far.NORAD_CAT_ID));
            })
      .When(Objects(1), [&](THeadlessScreen& sc) {
        EXPECT_TRUE(sc.Contains(std::to_string(far.NORAD_CAT_ID) + " " + far.OBJECT_ID)) << sc.Snapshot();
        sc.FeedKey(kbCtrlY);
        // Drops the century and the hyphen: "1998-067A" gives "98" and "067A", so "98067A" is
        // typed.
        sc.FeedText(far.OBJECT_ID.substr(2, 2) + far.OBJECT_ID.substr(5));  // the two-line form
      })
      .When(far.OBJECT_ID + " ", [](THeadlessScreen& sc) { sc.FeedKey(kbEsc); });
  // Runs until the script's last step feeds Esc, so all steps must be queued before this call and
  // results checked after it.
  ViewCatalog();
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  EXPECT_GT(starlink1, 100);
}

TEST_F(CatalogWindowTest, FiltersNarrowByOrbitKindAgeAndDecay) {
  const int stationary = CountSets([](const TOmmSet& s) { return InOrbit(s) && OrbitKindOf(s) == TOrbitKind::Stationary; });
  const int decayedStationary =
      CountSets([](const TOmmSet& s) { return !InOrbit(s) && OrbitKindOf(s) == TOrbitKind::Stationary; });
  const int decayed = CountSets([](const TOmmSet& s) { return !InOrbit(s); });
  const int young = CountSets([](const TOmmSet& s) {
    // The limit itself counts as young: a set exactly 100 days old is included.
    return !InOrbit(s) && SetAgeDays(s, owttest::kCatalogReference) <= 100;
  });
  TUiScript s(screen);
  s.Keys("objects", {kbAltO, kbRight, kbRight, kbRight})
      .When(Objects(stationary), [](THeadlessScreen& sc) {
        EXPECT_TRUE(sc.Contains("  357")) << sc.Snapshot();
        // The window starts with objects in orbit only; one step right here turns that into
        // decayed ones only. The orbit kind stays chosen, so the next count combines both filters
        // until three steps left take the kind back.
        sc.FeedKey(kbAltW);
        sc.FeedKey(kbRight);
      })
      .Keys(Objects(decayedStationary), {kbAltO, kbLeft, kbLeft, kbLeft})
      .When(Objects(decayed), [](THeadlessScreen& sc) {
        EXPECT_TRUE(sc.Contains(" D")) << sc.Snapshot();
        sc.FeedKey(kbAltG);
        sc.FeedText("100");
      })
      .When(Objects(young), [](THeadlessScreen& sc) {
        // A group nobody has leaves no objects, and the window then names the groups that do
        // exist.
        sc.FeedKey(kbAltR);
        sc.FeedText("no such group");
      })
      .When(Objects(0), [](THeadlessScreen& sc) {
        EXPECT_TRUE(sc.Contains("Groups: active, weather")) << sc.Snapshot();
        sc.FeedKey(kbEsc);
      });
  ViewCatalog();
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  EXPECT_GT(decayedStationary + young, 0) << "a filter that matched nothing would prove little";
}

TEST_F(CatalogWindowTest, InsBringsTheObjectWithItsPublishedSetAndDelDropsIt) {
  const TOmmSet& iss = sets_[5];
  TUiScript s(screen);
  // Searching by number leaves one row, so Ins and Del act on this object wherever it stands in
  // the full list.
  s.When("objects", [&](THeadlessScreen& sc) {
     sc.FeedKey(kbAltF);
     sc.FeedText(std::to_string(iss.NORAD_CAT_ID));
   })
      .Keys(Objects(1), {kbTab, kbTab, kbTab, kbTab, kbTab, kbIns})
      .Keys(" added", {kbDel})
      .Keys("Are you sure", {kbEnter})
      .Keys("0 of 99999 objects", {kbEsc});
  // Tab stops at the list after the find, group, age and two cluster fields.
  ViewCatalog();
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  // Del takes the object out of the catalog only; the satellite that Ins put in the master list
  // stays.
  ASSERT_EQ(MasterSatList->Count(), 1);
  const TSatellite& sat = *MasterSatList->SatAt(0);
  EXPECT_EQ(sat.elements.Name.Str(), iss.OBJECT_NAME);
  // Stops the test here on null, as the next lines dereference the pointer.
  ASSERT_NE(sat.Published(), nullptr);
  EXPECT_EQ(sat.Published()->bstar, iss.BSTAR);
  EXPECT_EQ(sat.Published()->catalogNumber, static_cast<std::uint32_t>(iss.NORAD_CAT_ID));
  // Written at once, with its companion; the catalog on closing.
  LoadSatellites();
  ASSERT_EQ(MasterSatList->Count(), 1);
  EXPECT_NE(MasterSatList->SatAt(0)->Published(), nullptr);
  TCatalog back;
  ASSERT_EQ(ReadCatalogFile(kCatalogFileName, back), 0);
  EXPECT_EQ(back.Count(), 99999u);
  EXPECT_EQ(back.FindNumber(static_cast<std::uint32_t>(iss.NORAD_CAT_ID)), -1);
}

TEST_F(CatalogWindowTest, AFullMasterListTakesNoNewObject) {
  // Fills the list to its limit with 200 different names, "SAT 1000" to "SAT 1199".
  for (int i = 0; i < 200; ++i) AddSat("SAT " + std::to_string(1000 + i));
  const TOmmSet& obj = sets_[7];
  TUiScript s(screen);
  s.When("objects", [&](THeadlessScreen& sc) {
     sc.FeedKey(kbAltF);
     sc.FeedText(std::to_string(obj.NORAD_CAT_ID));
   })
      .Keys(Objects(1), {kbTab, kbTab, kbTab, kbTab, kbTab, kbIns})
      .Keys("Satellite Database Full", {kbEnter})
      .Keys(Objects(1), {kbEsc});
  ViewCatalog();
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  // The count alone would not show an entry being replaced, so the names are checked as well.
  EXPECT_EQ(MasterSatList->Count(), 200);
  for (int i = 0; i < MasterSatList->Count(); ++i)
    EXPECT_NE(MasterSatList->SatAt(i)->elements.Name.Str(), obj.OBJECT_NAME);
}

TEST_F(CatalogWindowTest, ADamagedCatalogIsRefusedWithItsMessage) {
  std::string bytes = owttest::ReadFile(kCatalogFileName);
  // Flips one bit and leaves the length as it was, so the damage can only be noticed from the
  // contents.
  bytes[100] ^= 4;
  owttest::WriteFile(kCatalogFileName, bytes);
  TUiScript s(screen);
  s.Keys("catalog.dat is damaged", {kbEnter}).Keys("0 of 0 objects", {kbEsc});
  ViewCatalog();
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  // Closing the window on the empty catalog it shows must not write that over the damaged file.
  EXPECT_EQ(owttest::ReadFile(kCatalogFileName), bytes);
}

}  // namespace
