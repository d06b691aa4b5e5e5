// A scan on several threads against the same scan on one.
#include "scanfixture.h"

namespace scantest {
namespace {

// Thirty satellites of every kind, spread over the sky.
std::vector<TSatElements> Many() {
  std::vector<TSatElements> base = MixedSatellites();
  std::vector<TSatElements> sats;
  for (int i = 0; i < 30; ++i) {
    TSatElements e = base[static_cast<std::size_t>(i) % base.size()];
    e.Name = "SAT" + std::to_string(100 + i);
    e.AscNode += 0.7 * i;
    e.MeanAnomaly = std::fmod(e.MeanAnomaly + 1.3 * i, kTwoPi);
    sats.push_back(e);
  }
  return sats;
}

struct TRun {
  std::string file;
  std::vector<std::tuple<std::int32_t, std::string, double>> entries;
  std::vector<std::string> messages;
  TScanOutcome outcome;
};

class Parallel : public TScanDirTest {
protected:
  TRun Run(int threads, long escAtCall = 0, double days = 3) {
    TPassList list;
    TScanJob job;
    ScanActiveOf(job, master.get());
    job.sites = {&pri, &sec};
    job.span = {kEpoch, kEpoch + days, kMinute};
    job.list = &list;
    job.threads = threads;
    TRecordDisplay display;
    display.escAtCall = escAtCall;
    TRun r;
    r.outcome = RunScan(job, display);
    r.file = Read("orbits.tmp");
    for (int i = 0; i < list.Count(); ++i)
      r.entries.emplace_back(list.EntryAt(i)->sequence, list.EntryAt(i)->line, list.EntryAt(i)->aos);
    r.messages = display.messages;
    return r;
  }

  std::unique_ptr<TSatCollection> master = MasterOf(Many());
  TSite pri = SiteAt("QUITO", -0.2, -78.5, 0);
  TSite sec = SiteAt("BOGOTA", 4.7, -74.1, 3);
};

TEST_F(Parallel, OrbitsFileAndListAreTheSameOnAnyNumberOfThreads) {
  TRun one = Run(1);
  ASSERT_GT(one.entries.size(), 40u);
  EXPECT_TRUE(one.messages.empty());
  for (int threads : {2, 3, 7, ScanThreads()}) {
    SCOPED_TRACE(threads);
    TRun many = Run(threads);
    EXPECT_EQ(one.file.size(), many.file.size());
    EXPECT_TRUE(one.file == many.file);
    EXPECT_EQ(one.entries, many.entries);
    EXPECT_EQ(one.messages, many.messages);
    EXPECT_EQ(TScanEnd::Completed, many.outcome.end);
  }
}

// The core alone, the same satellites and sites over three days.
class ParallelCore : public ::testing::Test {
protected:
  std::vector<TSatElements> sats = Many();
  TSite pri = SiteAt("QUITO", -0.2, -78.5, 0);
  TSite sec = SiteAt("BOGOTA", 4.7, -74.1, 3);
  TScanSites sites{&pri, &sec};
  TScanSpan span{kEpoch, kEpoch + 3, kMinute};
};

// Workers that may hold next to nothing for satellites not yet in turn
// wait for the turn of theirs at each pass; the scan still runs to its end,
// with the one-thread passes in their order.
TEST_F(ParallelCore, WorkersOverTheHeldBudgetWaitTheirTurnAndTheScanEnds) {
  TCollect one;
  ASSERT_EQ(TScanEnd::Completed, RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{1, 0}, one).end);
  ASSERT_GT(one.found.size(), 40u);
  for (int threads : {2, 7}) {
    SCOPED_TRACE(threads);
    TScanOptions options{threads, 0};
    options.heldBudget = 1;
    TCollect many;
    EXPECT_EQ(TScanEnd::Completed, RunScanCore(sats, sites, span, TTimeStyle{}, options, many).end);
    ExpectSamePasses(one.found, many.found);
  }
}

// A receiver that keeps only records, lines and AOS times.
class TRecordsOnly : public TScanReceiver {
public:
  TRecordsOnly() { wantsPoints = false; }
  bool StorePass(const TPass& pass, const std::string& line, std::string& record) override {
    passes.emplace_back(record, line, pass.elements.Epoch);
    points += pass.points.size();
    return true;
  }
  bool Progress(int, double, bool) override { return false; }
  std::vector<std::tuple<std::string, std::string, double>> passes;
  std::size_t points = 0;
};

// A receiver with no use for the points gets the same records, lines and
// element sets on any number of threads; several threads hand it no points
// instead of copying them.
TEST_F(ParallelCore, AReceiverOfRecordsGetsTheSamePassesWithoutPoints) {
  TCollect want;
  ASSERT_EQ(TScanEnd::Completed, RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{1, 0}, want).end);
  ASSERT_GT(want.found.size(), 40u);
  for (int threads : {1, 2, 7}) {
    SCOPED_TRACE(threads);
    TRecordsOnly got;
    ASSERT_EQ(TScanEnd::Completed, RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{threads, 0}, got).end);
    ASSERT_EQ(want.found.size(), got.passes.size());
    for (std::size_t i = 0; i < got.passes.size(); ++i) {
      const auto& [record, line, epoch] = got.passes[i];
      EXPECT_EQ(PassRecord(want.found[i].pass), record) << "pass " << i;
      EXPECT_EQ(want.found[i].line, line) << "pass " << i;
      EXPECT_TRUE(SameBits(want.found[i].pass.elements.Epoch, epoch)) << "pass " << i;
    }
    if (threads > 1) {
      EXPECT_EQ(0u, got.points);
    }
  }
}

// A receiver that takes a given number of passes and refuses the next,
// saying so (or, lying, saying it takes fewer).
class TTakesSome : public TCollect {
public:
  TTakesSome(std::size_t most, std::size_t said) : most_(most), said_(said) {}
  bool StorePass(const TPass& pass, const std::string& line, std::string& record) override {
    if (found.size() >= most_) return false;
    return TCollect::StorePass(pass, line, record);
  }
  std::size_t PassRoom() const override { return found.size() >= said_ ? 0 : said_ - found.size(); }

private:
  std::size_t most_, said_;
};

// A receiver whose room runs out part way gets the passes of the one-thread
// scan up to its refusal, at the same satellite, on any number of threads:
// the satellites the workers give up past the room are never needed. One
// that takes more than it said ends refused instead of waiting for them.
TEST_F(ParallelCore, AReceiverThatRunsOutOfRoomGetsTheOneThreadPasses) {
  TCollect all;
  ASSERT_EQ(TScanEnd::Completed, RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{1, 0}, all).end);
  ASSERT_GT(all.found.size(), 40u);
  for (std::size_t most : {std::size_t{0}, std::size_t{1}, all.found.size() / 3, all.found.size() - 1}) {
    SCOPED_TRACE(most);
    TTakesSome one(most, most);
    TScanOutcome oneEnd = RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{1, 0}, one);
    ASSERT_EQ(TScanEnd::Refused, oneEnd.end);
    ASSERT_EQ(most, one.found.size());
    for (int threads : {2, 7}) {
      SCOPED_TRACE(threads);
      TTakesSome many(most, most);
      TScanOutcome end = RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{threads, 0}, many);
      EXPECT_EQ(TScanEnd::Refused, end.end);
      EXPECT_EQ(oneEnd.satellite, end.satellite);
      ExpectSamePasses(one.found, many.found);
      // (It returns, which is the point; passes past its room may be lost.)
      TTakesSome liar(most + 5, most);
      TScanOutcome liarEnd = RunScanCore(sats, sites, span, TTimeStyle{}, TScanOptions{threads, 0}, liar);
      EXPECT_TRUE(liarEnd.end == TScanEnd::Refused || liar.found.size() == all.found.size());
      EXPECT_LE(liar.found.size(), most + 5);
    }
  }
}

TEST_F(Parallel, EscKeepsWhatTheOneThreadScanWouldHaveKept) {
  // Wherever the Esc falls, the result is that of a one-thread scan stopped
  // during the satellite in turn: every pass of the satellites before it, the
  // first passes of that one, nothing after.
  // A month, so that the scan is still running at the Esc tests.
  const double days = 30;
  TRun full = Run(1, 0, days);
  // The satellite of each record of the full scan, from its line.
  std::vector<std::string> names(full.entries.size());
  for (const auto& [seq, line, aos] : full.entries) names.at(static_cast<std::size_t>(seq)) = line.substr(4, 6);
  int stopped = 0;
  for (long esc : {1L, 2L, 3L}) {
    SCOPED_TRACE(esc);
    TRun r = Run(4, esc, days);
    // The file is a prefix of the full scan's file; the entries are just
    // those records.
    EXPECT_EQ(full.file.substr(0, r.file.size()), r.file);
    if (r.outcome.end == TScanEnd::Completed) {
      // The scan was over before that Esc test came.
      EXPECT_EQ(full.entries, r.entries);
      continue;
    }
    ASSERT_EQ(TScanEnd::Stopped, r.outcome.end);
    ++stopped;
    std::size_t kept = r.entries.size();
    std::string inTurn = "SAT" + std::to_string(100 + r.outcome.satellite);
    for (const auto& [seq, line, aos] : r.entries) {
      ASSERT_LT(static_cast<std::size_t>(seq), kept);
      EXPECT_EQ(names[static_cast<std::size_t>(seq)], line.substr(4, 6));
      EXPECT_LE(line.substr(4, 6), inTurn);
    }
    // Every pass of the satellites before the one in turn is there.
    for (std::size_t seq = 0; seq < names.size(); ++seq)
      if (names[seq] < inTurn) {
        EXPECT_LT(seq, kept);
      }
    bool more = r.outcome.satellite + 1 < master->Count();
    EXPECT_EQ(more ? std::vector<std::string>{"I:Scan Terminated."} : std::vector<std::string>{}, r.messages);
  }
  EXPECT_GT(stopped, 0);
}

// A month of two hundred satellites fills the pass list: every number of
// threads ends where one thread does, with the same file, list and warning.
TEST_F(Parallel, AFullPassListEndsTheScanAsOnOneThread) {
  std::vector<TSatElements> base = MixedSatellites();
  std::vector<TSatElements> sats;
  for (int i = 0; i < 200; ++i) {
    TSatElements e = base[static_cast<std::size_t>(i % 2 == 0 ? 0 : 3 - i % 3 / 2 * 3)];
    e.Name = "SAT" + std::to_string(1000 + i);
    e.AscNode += 0.37 * i;
    e.MeanAnomaly = std::fmod(e.MeanAnomaly + 1.3 * i, kTwoPi);
    sats.push_back(e);
  }
  master = MasterOf(sats);
  TRun one = Run(1, 0, 30);
  ASSERT_EQ(std::size_t(tv::kMaxCollectionSize), one.entries.size());
  EXPECT_EQ(std::vector<std::string>{"W:Not enough memory available!"}, one.messages);
  for (int threads : {2, 7, ScanThreads()}) {
    SCOPED_TRACE(threads);
    TRun many = Run(threads, 0, 30);
    EXPECT_EQ(one.file.size(), many.file.size());
    EXPECT_TRUE(one.file == many.file);
    EXPECT_EQ(one.entries, many.entries);
    EXPECT_EQ(one.messages, many.messages);
    EXPECT_EQ(one.outcome.end, many.outcome.end);
    EXPECT_EQ(one.outcome.satellite, many.outcome.satellite);
  }
}

}  // namespace
}  // namespace scantest
