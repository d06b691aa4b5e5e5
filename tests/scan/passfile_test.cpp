// orbits.tmp as the scan writes and reads it, and the scan's messages.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "scanfixture.h"
#include "platform/tv/memstream.h"
#include "tests/support/bytes.h"
#include "tests/support/file_size_limit.h"

namespace scantest {
namespace {

const double kT0 = kEpoch + 0.5;
const double kSecond = 1.0 / 86400;

using owttest::TBytes;

// Bytes laid out from the record table: type, element block, count, states.
std::string ExpectedRecord(const TSatElements& el, const std::vector<TSatState>& points) {
  TBytes b;
  b.U16(1010);
  b.Str(el.Name.Str(), 30).Str(el.Catalog.Str(), 5);
  b.Dbl(el.Epoch).Dbl(el.Inclination).Dbl(el.AscNode).Dbl(el.Eccentricity).Dbl(el.ArgPerigee);
  b.Dbl(el.MeanAnomaly).Dbl(el.MeanMotion).Dbl(el.Decay).Dbl(el.Revolution);
  b.U16(static_cast<std::uint16_t>(points.size()));
  for (const TSatState& p : points) b.Vec(p.FixedPos).Vec(p.Pos).Vec(p.Vel).Dbl(p.Heading).Dbl(p.Time);
  return b.str();
}

class PassFile : public TScanDirTest {
protected:
  // Two satellites with one pass each: the stationary one in view for three
  // steps, the low one for the single step at kT0.
  void SetUp() override {
    TScanDirTest::SetUp();
    if (HasFatalFailure()) return;
    std::vector<TSatElements> mixed = MixedSatellites();
    stationary = mixed[2];
    low = mixed[0];
    site = SiteUnder("UNDER", low, kT0, 80);
    // The stationary satellite is high over the site too.
    TVector g = FixedToGeodetic(StateAt(stationary, kT0).FixedPos);
    site2 = TSite("BELOW", {g.x, g.y, 0}, 0, false);
    master = MasterOf({low, stationary});
    ScanActiveOf(job, master.get());
    job.list = &list;
    job.offsets = &offsets;
    job.threads = 1;
    job.span = {kT0 - 4 * kMinute, kT0 + 4.5 * kMinute, 120 * kSecond};
  }

  TSatElements stationary, low;
  TSite site, site2;
  std::unique_ptr<TSatCollection> master;
  TPassList list;
  std::vector<std::int64_t> offsets;
  TScanJob job;
  TRecordDisplay display;
};

TEST_F(PassFile, TwoPassScanWritesEachRecordFieldByField) {
  // Two stationary satellites at the same place, over the site for the five
  // steps of the span: two passes with the same AOS, in name order.
  TSatElements twin = stationary;
  twin.Name = "STATIONARY 2";
  twin.Catalog = TShortString<5>("777");  // a fresh field: no old characters after the text
  auto m = MasterOf({twin, stationary});
  ScanActiveOf(job, m.get());
  job.sites = {&site2, nullptr};
  TScanOutcome outcome = RunScan(job, display);
  EXPECT_EQ(TScanEnd::Completed, outcome.end);
  EXPECT_TRUE(display.messages.empty());

  std::vector<TFoundPass> want = ReferenceScan({stationary, twin}, job.sites, job.span, job.style);
  ASSERT_EQ(2u, want.size());
  ASSERT_EQ(5u, want[0].pass.points.size());
  std::string bytes = Read("orbits.tmp");
  std::string expected;
  for (const TFoundPass& f : want) expected += ExpectedRecord(f.pass.elements, f.pass.points);
  ASSERT_EQ(expected.size(), bytes.size());
  EXPECT_TRUE(expected == bytes);
  // The first record's fields at their offsets.
  EXPECT_EQ('\xF2', bytes[0]);
  EXPECT_EQ('\x03', bytes[1]);
  EXPECT_EQ(want[0].pass.name, bytes.substr(3, static_cast<unsigned char>(bytes[2])));
  double aos;
  std::memcpy(&aos, bytes.data() + 2 + 37, 8);
  EXPECT_TRUE(SameBits(want[0].pass.points.front().Time, aos));
  std::int16_t n = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[111]) | bytes[112] << 8);
  EXPECT_EQ(static_cast<std::int16_t>(want[0].pass.points.size()), n);
  EXPECT_EQ(113u + 88u * n, static_cast<std::size_t>(offsets.at(1)));

  // The entries: sequence numbers in file order, lines, AOS.
  ASSERT_EQ(2, list.Count());
  for (int i = 0; i < 2; ++i) {
    const TPassEntry* e = list.EntryAt(i);
    EXPECT_EQ(i, e->sequence);
    const TFoundPass& f = want[static_cast<std::size_t>(i)];
    EXPECT_EQ(f.line, e->line);
    EXPECT_TRUE(SameBits(f.pass.points.front().Time, e->aos));
  }
  EXPECT_EQ(2, display.lastCount);
  // The finished list opens on its first pass, not the last one inserted.
  EXPECT_EQ(0, display.lastFocus);
}

TEST(PassRecord, SameBytesAsTheRecordTableAndTheStream) {
  // No point, a few, and one over the most a record counts (cut there).
  TSatElements el = MixedSatellites()[1];
  el.Name = "A NAME OF THIRTY CHARACTERS XX";
  el.Catalog = "12345";
  std::vector<TSatState> some;
  for (int i = 0; i < 3; ++i) some.push_back(StateAt(el, kT0 + i * kMinute));
  std::vector<TSatState> over(static_cast<std::size_t>(kMaxPassPoints) + 1, some[1]);
  over.back().Time = 0;
  for (const auto* points : {&some, &over}) {
    for (bool empty : {false, true}) {
      TPass pass;
      pass.elements = el;
      if (!empty) pass.points = *points;
      std::vector<TSatState> kept(pass.points.begin(),
                                  pass.points.begin() + std::min<std::size_t>(pass.points.size(), kMaxPassPoints));
      std::string record = PassRecord(pass);
      EXPECT_TRUE(ExpectedRecord(el, kept) == record);
      // Into the room of an older record, longer and of other bytes: every
      // byte is the new record's.
      std::string reused(record.size() + 999, '\xAA');
      PassRecordInto(pass, reused);
      EXPECT_TRUE(reused == record);
      tv::TMemoryStream stream;
      pass.Store(stream);
      EXPECT_TRUE(stream.Bytes() == record.substr(2));
    }
  }
}

TEST_F(PassFile, ReadPassGivesBackEachRecord) {
  job.sites = {&site2, nullptr};
  job.span = {kT0, kT0 + 2 * 1440 * kMinute, 5 * kMinute};
  ScanActiveOf(job, nullptr);
  auto many = MasterOf(MixedSatellites());
  ScanActiveOf(job, many.get());
  RunScan(job, display);
  std::vector<TFoundPass> want = ReferenceScan(InMasterOrder(MixedSatellites()), job.sites, job.span, job.style);
  ASSERT_GT(want.size(), 3u);
  ASSERT_EQ(want.size(), offsets.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<std::int64_t>* direct = &offsets;
    for (const std::vector<std::int64_t>* o : {static_cast<const std::vector<std::int64_t>*>(nullptr), direct}) {
      std::unique_ptr<TPass> p = ReadPass(static_cast<std::int32_t>(i), "orbits.tmp", o);
      ASSERT_NE(nullptr, p);
      EXPECT_EQ(want[i].pass.name, p->name);
      ExpectSamePasses({want[i]}, {{0, *p, want[i].line}});
    }
  }
  EXPECT_EQ(nullptr, ReadPass(static_cast<std::int32_t>(want.size())));
  EXPECT_EQ(nullptr, ReadPass(-1));
}

TEST_F(PassFile, ReadPassFailsOnDamagedFiles) {
  TPass pass("X");
  pass.elements.Name = "X";
  pass.points.resize(2);
  std::string good = PassRecord(pass);
  struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 5)},
      {"other type", std::string("\xF3\x03", 2) + good.substr(2)},
      {"negative count", good.substr(0, 111) + std::string("\xFF\xFF", 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream("orbits.tmp", std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(nullptr, ReadPass(0));
  }
  std::ofstream("orbits.tmp", std::ios::binary | std::ios::trunc) << good << good;
  EXPECT_NE(nullptr, ReadPass(1));
  std::filesystem::remove("orbits.tmp");
  EXPECT_EQ(nullptr, ReadPass(0));
}

TEST_F(PassFile, TemporaryFileThatCannotBeCreated) {
  job.sites = {&site2, nullptr};
  list.Insert(new TPassEntry(0, "OLD", 1));
  for (const char* name : {"orbits.tmp", "nodir/orbits.tmp"}) {
    SCOPED_TRACE(name);
    // A directory where the file should be, or a directory that is not there.
    std::filesystem::create_directory("orbits.tmp");
    display.messages.clear();
    job.fileName = name;
    RunScan(job, display);
    EXPECT_EQ(std::vector<std::string>{"W:Cannot open temporary file!|Scan terminated."}, display.messages);
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(0, display.lastCount);
  }
}

TEST_F(PassFile, ARescanOverALargeOldFileWritesTheSameBytesAndKeepsItsMode) {
  job.sites = {&site2, nullptr};
  RunScan(job, display);
  std::string fresh = Read("orbits.tmp");
  ASSERT_FALSE(fresh.empty());
  // What a long earlier scan left, with permissions of the user's choosing.
  std::ofstream("orbits.tmp", std::ios::binary | std::ios::trunc) << std::string(std::size_t{3} << 20, '\x55');
  ASSERT_EQ(0, chmod("orbits.tmp", 0666));
  EXPECT_EQ(TScanEnd::Completed, RunScan(job, display).end);
  EXPECT_TRUE(fresh == Read("orbits.tmp"));
  struct stat st;
  ASSERT_EQ(0, stat("orbits.tmp", &st));
  EXPECT_EQ(0666u, st.st_mode & 07777);
  EXPECT_EQ(fresh.size(), static_cast<std::size_t>(st.st_size));
}

// A file that takes only so many bytes.
class TSmallDisk : public tv::TBufStream {
public:
  TSmallDisk(const std::string& name, std::size_t room)
      : TBufStream(name, tv::stCreate, kOrbitsBufferSize), room_(room) {}
  void Write(const void* buf, size_t n) override {
    if (status != tv::stOk) return;
    if (used_ + n > room_) {
      Error(tv::stWriteError, 101);
      return;
    }
    used_ += n;
    TBufStream::Write(buf, n);
  }

private:
  std::size_t room_, used_ = 0;
};

TEST_F(PassFile, FullDiskStopsTheScanWithOneWarning) {
  // Many passes over two days; the disk takes about a third of them.
  auto many = MasterOf(MixedSatellites());
  ScanActiveOf(job, many.get());
  job.sites = {&site2, nullptr};
  job.span = {kT0, kT0 + 2 * 1440 * kMinute, kMinute};
  RunScan(job, display);
  ASSERT_TRUE(display.messages.empty());
  std::size_t full = std::filesystem::file_size("orbits.tmp");
  int allEntries = list.Count();
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    job.threads = threads;
    job.createFile = [&](const std::string& name) { return std::make_unique<TSmallDisk>(name, full / 3); };
    display.messages.clear();
    TScanOutcome outcome = RunScan(job, display);
    EXPECT_EQ(TScanEnd::Refused, outcome.end);
    ASSERT_GE(display.messages.size(), 1u);
    EXPECT_EQ("W:Cannot write to temporary file!|Could be that the disk is full.|Scan terminated.",
              display.messages[0]);
    // "Scan Terminated." follows when a satellite was still to come.
    bool more = outcome.satellite + 1 < many->Count();
    EXPECT_EQ(more ? 2u : 1u, display.messages.size());
    if (more) {
      EXPECT_EQ("I:Scan Terminated.", display.messages[1]);
    }
    // What stayed in the list can be read back.
    EXPECT_GT(list.Count(), 0);
    EXPECT_LT(list.Count(), allEntries);
    for (int i = 0; i < list.Count(); ++i) EXPECT_NE(nullptr, ReadPass(list.EntryAt(i)->sequence, "orbits.tmp", &offsets));
  }
}

// The file written behind, its thread's write refused by the size limit
// part way: the passes it did not take leave the list, the rest stay
// readable, as with the disk above.
TEST_F(PassFile, ASizeLimitPartWayStopsTheScanWrittenBehind) {
  auto many = MasterOf(MixedSatellites());
  ScanActiveOf(job, many.get());
  job.sites = {&site2, nullptr};
  job.span = {kT0, kT0 + 8 * 1440 * kMinute, kMinute / 6};
  RunScan(job, display);
  ASSERT_TRUE(display.messages.empty());
  std::size_t full = std::filesystem::file_size("orbits.tmp");
  int allEntries = list.Count();
  ASSERT_GT(full, std::size_t{4} << 20);  // several of its buffers
  // The passes whose records lie wholly below the limit: they stay however
  // far behind the writing thread was, the write the limit cut short
  // having put them in the file too.
  int below = 0;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    auto end = static_cast<std::size_t>(i + 1 < offsets.size() ? offsets[i + 1] : static_cast<std::int64_t>(full));
    if (end <= full / 2) ++below;
  }
  ASSERT_GT(below, 0);
  ASSERT_LT(below, allEntries);
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit limit{}, was{};
  getrlimit(RLIMIT_FSIZE, &was);
  for (int threads : {1, 3}) {
    SCOPED_TRACE(threads);
    job.threads = threads;
    std::filesystem::remove("orbits.tmp");
    limit = was;
    limit.rlim_cur = full / 2;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    display.messages.clear();
    TScanOutcome outcome = RunScan(job, display);
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_EQ(TScanEnd::Refused, outcome.end);
    ASSERT_GE(display.messages.size(), 1u);
    EXPECT_EQ("W:Cannot write to temporary file!|Could be that the disk is full.|Scan terminated.",
              display.messages[0]);
    EXPECT_GT(list.Count(), 0);
    EXPECT_LT(list.Count(), allEntries);
    EXPECT_EQ(below, list.Count());
    for (int i = 0; i < list.Count(); ++i) EXPECT_NE(nullptr, ReadPass(list.EntryAt(i)->sequence, "orbits.tmp", &offsets));
  }
  sigaction(SIGXFSZ, &old, nullptr);
}

TEST_F(PassFile, NoRoomLeftAtAll) {
  job.sites = {&site2, nullptr};
  {
    owttest::TFileSizeLimit full(0);
    RunScan(job, display);
  }
  ASSERT_FALSE(display.messages.empty());
  EXPECT_EQ("W:Cannot write to temporary file!|Could be that the disk is full.|Scan terminated.", display.messages[0]);
  EXPECT_EQ(0, list.Count());
}

TEST_F(PassFile, ShortMemoryStopsTheScan) {
  job.sites = {&site2, nullptr};
  job.memoryReserve = 30000;
  setenv("OWT_MEMAVAIL", "30000", 1);
  RunScan(job, display);
  unsetenv("OWT_MEMAVAIL");
  EXPECT_EQ(std::vector<std::string>{"W:Not enough memory available!"}, display.messages);
  EXPECT_EQ(0, list.Count());
}

TEST_F(PassFile, EscMessageOnlyWhenASatelliteOfTheListIsStillToCome) {
  // Master order: LOWORBIT, STATIONARY; Esc at the first Esc test.
  job.sites = {&site2, nullptr};
  job.span = {kT0, kT0 + 1440 * kMinute, kMinute};
  struct {
    std::vector<bool> active;
    bool message;
  } cases[] = {
      {{true, true}, true},    // during the first of two
      {{false, true}, false},  // during the last of the list
      {{true, false}, true},   // the last active one, an inactive one after it
  };
  for (const auto& c : cases) {
    auto m = MasterOf({low, stationary}, c.active);
    ScanActiveOf(job, m.get());
    TRecordDisplay d;
    d.escAtCall = 1;
    TScanOutcome outcome = RunScan(job, d);
    EXPECT_EQ(TScanEnd::Stopped, outcome.end);
    EXPECT_EQ(c.message ? std::vector<std::string>{"I:Scan Terminated."} : std::vector<std::string>{}, d.messages);
    EXPECT_EQ(0, d.lastFocus);
    EXPECT_FALSE(d.progress.empty());
  }
}

TEST_F(PassFile, DeleteOrbitsFileRemovesIt) {
  std::ofstream("orbits.tmp") << "x";
  DeleteOrbitsFile();
  EXPECT_FALSE(std::filesystem::exists("orbits.tmp"));
  DeleteOrbitsFile();  // nothing there: nothing happens
}

}  // namespace
}  // namespace scantest
