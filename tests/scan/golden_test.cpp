// One fixed scan as the classic model gave it: the bytes of orbits.tmp and
// the pass list, held by their hashes, on one thread and on several.
#include <cstdio>

#include "scanfixture.h"
#include "store/orbitmodel.h"

namespace scantest {
namespace {

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex(std::uint64_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// What one fixed scan must give, on every thread count.
struct TGoldenBytes {
  std::size_t fileSize;
  const char* fileHash;
  const char* linesHash;
  const char* secondLine;  // the pass list's second line, or nullptr
};

// Four satellites of every kind, two sites, three days at 30 s; the
// threads share the satellites out, the deliverer puts them in order.
void ExpectGoldenScan(const TGoldenBytes& expected) {
  std::unique_ptr<TSatCollection> master = MasterOf(MixedSatellites());
  TSite pri = SiteAt("VIENNA", 48.2, 16.4, 0);
  TSite sec = SiteAt("GRAZ", 47.1, 15.4, 5);
  TPassList list;
  TScanJob job;
  ScanActiveOf(job, master.get());
  job.sites = {&pri, &sec};
  job.span = {kEpoch + 1, kEpoch + 4, 30.0 / 86400};
  job.style = {true, 0};
  job.list = &list;
  for (int threads : {1, 2, 3, 7, ScanThreads()}) {
    SCOPED_TRACE(threads);
    job.threads = threads;
    list.FreeAll();
    TRecordDisplay display;
    TScanOutcome outcome = RunScan(job, display);
    ASSERT_EQ(TScanEnd::Completed, outcome.end);
    EXPECT_TRUE(display.messages.empty());

    std::string lines;
    for (int i = 0; i < list.Count(); ++i) lines += list.EntryAt(i)->line + "\n";
    std::string file = owttest::ReadFile(kOrbitsFile);
    EXPECT_EQ(43, list.Count());
    EXPECT_EQ(expected.fileSize, file.size());
    EXPECT_EQ(expected.fileHash, Hex(Fnv1a(file)));
    if (expected.secondLine != nullptr) {
      EXPECT_EQ(expected.secondLine, list.EntryAt(1)->line);
    }
    EXPECT_EQ(expected.linesHash, Hex(Fnv1a(lines))) << lines;
  }
}

class ClassicGoldenScan : public TScanDirTest {};

TEST_F(ClassicGoldenScan, OrbitsFileAndPassListKeepTheirBytes) {
  ExpectGoldenScan({1378539u, "5f268f381b512f0b", "37f56ca14612f536",
                    " SB LOWORBIT        03/02/24  00:32:30  00:40:30  00:08:00   51.9     67.6"});
}

// The same scan under SGP4/SDP4: its hashes were taken while the model
// located its steps one call at a time, and hold now that four go through
// its kernel at once.
class Sgp4GoldenScan : public TScanDirTest {
protected:
  void TearDown() override { OrbitModels.SetModel(TOrbitModel::Classic); }
};

TEST_F(Sgp4GoldenScan, OrbitsFileAndPassListKeepTheirBytes) {
  OrbitModels.SetModel(TOrbitModel::Sgp4);
  ExpectGoldenScan({1377835u, "89f54651c28dc3b5", "3a0f8a98fa303918", nullptr});
}

}  // namespace
}  // namespace scantest
