// The summary line, the point line and the order of the pass list.
#include <algorithm>

#include "common/text/text.h"
#include "orbit/timebase.h"
#include "scanfixture.h"
#include "platform/dos/clock.h"

namespace scantest {
namespace {

const double kT0 = kEpoch + 0.5;  // 12:00 UTC
const double kSecond = 1.0 / 86400;

// The sun's direction at t, inertial.
TVector SunDir(double t) {
  TVector s = SunPosition(t);
  return VecScale(s, 1 / VecLen(s));
}

// A point at t, the satellite on the day or night side, at the latitude
// given (for the direction column).
TSatState Point(double t, bool sunlit, double latDeg = 0) {
  TSatState st;
  st.Time = t;
  st.Pos = VecScale(SunDir(t), sunlit ? 7000 : -7000);
  double lat = latDeg * kDegToRad;
  st.FixedPos = {7000 * std::cos(lat), 0, 7000 * std::sin(lat)};
  return st;
}

// A site on the day or night side of the Earth at t.
TSite SiteIn(const char* name, double t, bool day) {
  TVector inertial = VecScale(SunDir(t), day ? 6378.145 : -6378.145);
  TSite s;
  s.Name = name;
  s.FixedPos = InertialToFixed(inertial, t);
  return s;
}

TPass PassOf(std::vector<TSatState> points, const char* name = "A SATELLITE WITH A LONG NAME") {
  TPass p(name);
  p.points = std::move(points);
  return p;
}

TEST(PassLine, SeenInTheDarkMark) {
  TSite dayA = SiteIn("DAY A", kT0, true), dayB = SiteIn("DAY B", kT0, true);
  TSite night = SiteIn("NIGHT", kT0, false);
  struct {
    const char* what;
    std::vector<TSatState> points;
    TScanSites sites;
    char mark;
  } cases[] = {
      {"sunlit over a dark primary", {Point(kT0, true)}, {&night, &dayB}, '*'},
      {"sunlit over a dark secondary", {Point(kT0, true)}, {&dayA, &night}, '*'},
      {"dark secondary, no primary", {Point(kT0, true)}, {nullptr, &night}, '*'},
      {"both sites in daylight", {Point(kT0, true)}, {&dayA, &dayB}, ' '},
      {"satellite in the shadow", {Point(kT0, false)}, {&night, &night}, ' '},
      {"one point of several", {Point(kT0, false), Point(kT0, true)}, {&night, &dayB}, '*'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.mark, FormatPassLine(PassOf(c.points), c.sites, TTimeStyle{})[0]);
  }
}

TEST(PassLine, DirectionNameTimesAndDuration) {
  TSite s = SiteAt("S", 0, 0, 0);
  struct {
    const char* what;
    std::vector<TSatState> points;
    TTimeStyle style;
    std::string columns;  // characters 1 to 59
  } cases[] = {
      {"northbound", {Point(kT0, true, 10), Point(kT0 + 90 * kSecond, true, 11)}, {true, 0},
       "NB A SATELLITE WI  03/01/24  12:00:00  12:01:30  00:01:30  "},
      {"southbound", {Point(kT0, true, 10), Point(kT0 + 60 * kSecond, true, 9), Point(kT0 + 120 * kSecond, true, 12)},
       {true, 0}, "SB A SATELLITE WI  03/01/24  12:00:00  12:02:00  00:02:00  "},
      {"single point", {Point(kT0, true)}, {true, 1}, "   A SATELLITE WI  01/03/24  12:00:00  12:00:00  00:00:00  "},
      {"over midnight, local", {Point(kT0 + 0.5, true), Point(kT0 + 0.5 + 3725 * kSecond, true, 1)}, {false, 2},
       "NB A SATELLITE WI  24/03/01  23:00:00  00:02:05  01:02:05  "},
      {"longer than a day", {Point(kT0, true), Point(kT0 + 1.25, true, 1)}, {true, 0},
       "NB A SATELLITE WI  03/01/24  12:00:00  18:00:00  30:00:00  "},
      {"no points", {}, {true, 0}, "   A SATELLITE WI                                          "},
  };
  std::int32_t zone = dos::ZoneOffset;
  dos::ZoneOffset = 3600;  // an hour east of Greenwich
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string line = FormatPassLine(PassOf(c.points), {&s, &s}, c.style);
    ASSERT_EQ(74u, line.size());
    EXPECT_EQ(c.columns, line.substr(1, 59));
  }
  dos::ZoneOffset = zone;
}

TEST(PassLine, MaximumElevations) {
  // A satellite straight over the primary, then lower; the secondary far
  // away never sees it, so its maximum stays 0.
  TSite pri = SiteAt("PRI", 0, 0, 0);
  TSite sec = SiteAt("SEC", 0, 180, 0);
  TSatState over;
  over.Time = kT0;
  over.FixedPos = {6378.245 + 500, 0, 0};
  TSatState lower = over;
  lower.FixedPos = {6378.245 + 500, 800, 0};
  std::string line = FormatPassLine(PassOf({lower, over}), {&pri, &sec}, TTimeStyle{});
  EXPECT_EQ(" 90.0      0.0", line.substr(60));
  EXPECT_EQ("              ", FormatPassLine(PassOf({lower, over}), {nullptr, nullptr}, TTimeStyle{}).substr(60));
}

// A line made in a string kept from pass to pass, whatever that string held
// before, is the line FormatPassLine makes.
TEST(PassLine, MadeInAKeptStringIsTheSameLine) {
  TSite night = SiteIn("NIGHT", kT0, false), day = SiteIn("DAY", kT0, true);
  std::vector<TPass> passes = {
      PassOf({Point(kT0, true, 10), Point(kT0 + 1.25, true, 11)}),
      PassOf({Point(kT0, false)}, "SHORT"),
      PassOf({}),
      PassOf({Point(kT0, true, 10), Point(kT0 + 90 * kSecond, true, 9)}, ""),
  };
  std::string kept(300, 'x');
  for (const TScanSites& sites : {TScanSites{&night, &day}, TScanSites{nullptr, &night}, TScanSites{&day, nullptr}})
    for (TTimeStyle style : {TTimeStyle{true, 0}, TTimeStyle{false, 2}, TTimeStyle{true, 7}})
      for (const TPass& pass : passes) {
        FormatPassLineInto(pass, sites, style, nullptr, kept);
        EXPECT_EQ(FormatPassLine(pass, sites, style), kept);
      }
}

TEST(PointLine, ColumnsUnderTheHeadingsAndMissingSite) {
  TSatElements sat = MixedSatellites()[2];
  TSite pri = SiteUnder("PRI", sat, kT0, 0);
  TSite sec = SiteAt("SEC", 10, FixedToGeodetic(pri.FixedPos).y * kRadToDeg + 20, 0);
  TSatState st = StateAt(sat, kT0);
  std::string both = PointLine(st, {&pri, &sec}, TTimeStyle{}, true, 74);
  ASSERT_EQ(74u, both.size());
  EXPECT_EQ("12:00:00", both.substr(0, 8));
  TVector g = FixedToGeodetic(st.FixedPos);
  EXPECT_EQ(PadLeft(FormatReal(g.x * kRadToDeg, 5, 1), 6), both.substr(8, 6));
  EXPECT_EQ(PadLeft(FormatReal(g.z, 6, 0), 7), both.substr(21, 7));
  // Straight over the primary: elevation 90.
  EXPECT_EQ(" 90.0", both.substr(38, 5));
  // Only the secondary: its columns stay where they were.
  std::string secOnly = PointLine(st, {nullptr, &sec}, TTimeStyle{}, true, 74);
  EXPECT_EQ(both.substr(0, 30), secOnly.substr(0, 30));
  EXPECT_EQ(std::string(22, ' '), secOnly.substr(30, 22));
  EXPECT_EQ(both.substr(52), secOnly.substr(52));
  // Miles for the ranges, the altitude stays in km.
  std::string miles = PointLine(st, {&pri, &sec}, TTimeStyle{}, false, 74);
  TLookAngles look = LookAngles(LookVector(pri.FixedPos, st.FixedPos));
  EXPECT_EQ(PadLeft(FormatReal(look.range * 0.62137, 6, 0), 7), miles.substr(43, 7));
  EXPECT_EQ(both.substr(21, 7), miles.substr(21, 7));
  EXPECT_EQ(both.substr(0, 40), PointLine(st, {&pri, &sec}, TTimeStyle{}, true, 40));
}

TEST(PassList, OrderByAosThenNameColumn) {
  TPassList list;
  auto add = [&](std::int32_t seq, const std::string& name, double aos) {
    list.Insert(new TPassEntry(seq, " NB " + PadRight(name, 16) + "rest", aos));
  };
  add(0, "ZULU", 2);
  add(1, "ALPHA", 2);
  add(2, "MIKE", 1);
  add(3, "ALPHA", 2);  // the same key: goes before the earlier one
  add(4, "alpha", 2);  // lower case sorts after upper case as bytes
  std::vector<std::int32_t> order;
  for (int i = 0; i < list.Count(); ++i) order.push_back(list.EntryAt(i)->sequence);
  EXPECT_EQ((std::vector<std::int32_t>{2, 3, 1, 0, 4}), order);
  // Deleting leaves the other entries' sequence numbers.
  list.AtFree(1);
  EXPECT_EQ(1, list.EntryAt(1)->sequence);
}

TEST(PassList, InsertAllPutsEntriesWhereOneByOneInsertsWould) {
  // Few distinct keys, so that equal keys meet within a batch and across
  // batches; batches of every size, including one and all.
  const std::vector<std::string> names{"ALPHA", "ZULU", "alpha"};
  for (std::size_t batch : {1u, 2u, 7u, 40u}) {
    SCOPED_TRACE(batch);
    TPassList one, merged;
    std::vector<TPassEntry*> fresh;
    for (std::int32_t seq = 0; seq < 40; ++seq) {
      std::string line = " NB " + PadRight(names[static_cast<std::size_t>(seq * 7 % 3)], 16) + "rest";
      double aos = (seq * 5) % 4;
      one.Insert(new TPassEntry(seq, line, aos));
      fresh.push_back(new TPassEntry(seq, line, aos));
      if (fresh.size() == batch || seq == 39) {
        int at = merged.InsertAll(fresh);
        EXPECT_EQ(merged.IndexOf(fresh.back()), at);
        fresh.clear();
      }
    }
    ASSERT_EQ(one.Count(), merged.Count());
    for (int i = 0; i < one.Count(); ++i) EXPECT_EQ(one.EntryAt(i)->sequence, merged.EntryAt(i)->sequence) << i;
  }
}

TEST(PassList, FreshPassesSortedRunByRunGoWhereOneByOneInsertsWould) {
  // Runs of every size between the sorts, moves into a list that already
  // holds entries of the same keys, and a move with no sort before it.
  const std::vector<std::string> names{"ALPHA", "ZULU", "alpha"};
  struct TCase {
    std::size_t sortEvery;
    std::size_t moveEvery;
  };
  for (TCase c : {TCase{1, 40}, TCase{3, 40}, TCase{5, 17}, TCase{40, 40}, TCase{7, 1}, TCase{100, 9}}) {
    SCOPED_TRACE(testing::Message() << c.sortEvery << " " << c.moveEvery);
    TPassList one, merged;
    TFreshPasses fresh(merged);
    std::size_t held = 0;
    for (std::int32_t seq = 0; seq < 40; ++seq) {
      std::string line = " NB " + PadRight(names[static_cast<std::size_t>(seq * 7 % 3)], 16) + "rest";
      double aos = (seq * 5) % 4;
      one.Insert(new TPassEntry(seq, line, aos));
      auto* entry = new TPassEntry(seq, line, aos);
      fresh.Add(entry);
      ++held;
      if (held % c.sortEvery == 0) fresh.SortSome();
      if (held % c.moveEvery == 0 || seq == 39) {
        EXPECT_EQ(held, fresh.Size());
        int at = fresh.MoveTo(merged);
        EXPECT_EQ(merged.IndexOf(entry), at);
        EXPECT_TRUE(fresh.Empty());
        held = 0;
      }
    }
    ASSERT_EQ(one.Count(), merged.Count());
    for (int i = 0; i < one.Count(); ++i) EXPECT_EQ(one.EntryAt(i)->sequence, merged.EntryAt(i)->sequence) << i;
  }
}

TEST(PassList, FreshPassesGiveBackEveryEntryTheyHold) {
  TPassList list;
  TFreshPasses fresh(list);
  EXPECT_EQ(-1, fresh.MoveTo(list));
  for (std::int32_t seq = 0; seq < 5; ++seq) {
    fresh.Add(new TPassEntry(seq, " NB X", 5.0 - seq));
    if (seq == 2) fresh.SortSome();
  }
  std::vector<TPassEntry*> all = fresh.TakeAll();
  EXPECT_TRUE(fresh.Empty());
  std::vector<std::int32_t> seqs;
  for (TPassEntry* e : all) {
    seqs.push_back(e->sequence);
    delete e;
  }
  std::sort(seqs.begin(), seqs.end());
  EXPECT_EQ((std::vector<std::int32_t>{0, 1, 2, 3, 4}), seqs);
  EXPECT_EQ(0, list.Count());
}

TEST(PassList, RoomEndsAtTheMostACollectionHolds) {
  TPassList list;
  EXPECT_TRUE(list.HasRoom(tv::kMaxCollectionSize));
  EXPECT_FALSE(list.HasRoom(tv::kMaxCollectionSize + 1));
  list.InsertAll({new TPassEntry(0, "x", 0)});
  EXPECT_FALSE(list.HasRoom(tv::kMaxCollectionSize));
}

}  // namespace
}  // namespace scantest
