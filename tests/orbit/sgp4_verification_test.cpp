// The model against the published verification sets and the states
// computed for them by the model's authors.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "orbit/sgp4.h"
#include "orbit/sgp4batch.h"
#include "tests/orbit/tle_fields.h"

namespace {

namespace fs = std::filesystem;

bool SameBits(const TVector& a, const TVector& b) {
  auto same = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
  return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

struct TVerificationSet {
  long catalog = 0;
  TSgp4Elements elements;
  double start = 0, stop = 0, step = 0;  // minutes; the tail of line 2
};

struct TReferenceState {
  double t = 0;
  double r[3] = {}, v[3] = {};
};

struct TReferenceCase {
  long catalog = 0;
  std::vector<TReferenceState> states;
};

// Where Debian's python3-sgp4 puts its data files.
fs::path DataFolder() {
  const char* candidates[] = {"/usr/lib/python3/dist-packages/sgp4", "/usr/local/lib/python3/dist-packages/sgp4",
                              "/usr/lib/python3/site-packages/sgp4"};
  for (const char* c : candidates)
    if (fs::exists(fs::path(c) / "SGP4-VER.TLE") && fs::exists(fs::path(c) / "tcppver.out")) return c;
  return {};
}

std::vector<TVerificationSet> ReadSets(const fs::path& file) {
  std::ifstream in(file);
  std::vector<TVerificationSet> sets;
  std::string line, line1;
  while (std::getline(in, line)) {
    if (line.rfind("1 ", 0) == 0) line1 = line;
    if (line.rfind("2 ", 0) != 0 || line1.empty()) continue;
    TVerificationSet s;
    s.catalog = std::stol(tle_fields::Field(line, 3, 7));
    s.elements = tle_fields::Parse(line1, line);
    // The reference states were computed from the epoch held as one Julian
    // date, rounded to about 40 microseconds; a highly eccentric orbit's
    // lunar-solar terms show that difference, so the same epoch goes in.
    s.elements.epochJd += s.elements.epochJdFrac;
    s.elements.epochJdFrac = 0;
    std::istringstream tail(line.substr(69));
    tail >> s.start >> s.stop >> s.step;
    sets.push_back(s);
    line1.clear();
  }
  return sets;
}

// "<catalog> xx" starts a case; each state line is time, position,
// velocity, then columns not compared here.
std::vector<TReferenceCase> ReadReference(const fs::path& file) {
  std::ifstream in(file);
  std::vector<TReferenceCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("xx") != std::string::npos) {
      cases.push_back({std::stol(line), {}});
      continue;
    }
    std::istringstream fields(line);
    TReferenceState s;
    if (!(fields >> s.t >> s.r[0] >> s.r[1] >> s.r[2] >> s.v[0] >> s.v[1] >> s.v[2]) || cases.empty()) continue;
    cases.back().states.push_back(s);
  }
  return cases;
}

TEST(Sgp4Verification, MatchesTheReferenceStatesAndStopsWhereTheyStop) {
  fs::path folder = DataFolder();
  ASSERT_FALSE(folder.empty()) << "SGP4-VER.TLE and tcppver.out not found: install python3-sgp4";
  std::vector<TVerificationSet> sets = ReadSets(folder / "SGP4-VER.TLE");
  std::vector<TReferenceCase> cases = ReadReference(folder / "tcppver.out");
  ASSERT_EQ(sets.size(), 33u);
  ASSERT_EQ(cases.size(), sets.size());

  constexpr double kTolerance = 2e-7;  // km and km/s
  std::vector<int> stops;
  for (size_t i = 0; i < sets.size(); ++i) {
    const TVerificationSet& set = sets[i];
    const TReferenceCase& ref = cases[i];
    ASSERT_EQ(ref.catalog, set.catalog) << "the two files disagree on case " << i;
    ASSERT_FALSE(ref.states.empty()) << "catalog " << set.catalog;
    TSgp4 model;
    int init = model.Init(set.elements);
    if (init != kSgp4Ok) {
      // The reference writes its epoch line even for a set it cannot run;
      // such a case has nothing after it.
      EXPECT_EQ(ref.states.size(), 1u) << "catalog " << set.catalog << " failed at its epoch with " << init;
      stops.push_back(init);
      continue;
    }
    double worstR = 0, worstV = 0, worstAt = 0;
    for (const TReferenceState& s : ref.states) {
      TVector r, v;
      int code = model.Propagate(s.t, r, v);
      if (code != kSgp4Ok) {
        ADD_FAILURE() << "catalog " << set.catalog << ": error " << code << " at " << s.t << " min";
        break;
      }
      double dr = std::max({std::fabs(r.x - s.r[0]), std::fabs(r.y - s.r[1]), std::fabs(r.z - s.r[2])});
      double dv = std::max({std::fabs(v.x - s.v[0]), std::fabs(v.y - s.v[1]), std::fabs(v.z - s.v[2])});
      if (dr > worstR || dv > worstV) worstAt = s.t;
      worstR = std::max(worstR, dr);
      worstV = std::max(worstV, dv);
    }
    EXPECT_TRUE(worstR <= kTolerance && worstV <= kTolerance)
        << "catalog " << set.catalog << ": off by " << worstR << " km, " << worstV << " km/s (worst at " << worstAt
        << " min)";

    // A case the reference ends before its span's end ends with an error
    // at the next time it would have listed.
    double last = ref.states.back().t;
    if (last != set.stop) {
      double next = std::min(last + set.step, set.stop);
      TVector r, v;
      int code = model.Propagate(next, r, v);
      EXPECT_NE(code, kSgp4Ok) << "catalog " << set.catalog << " should fail at " << next << " min";
      stops.push_back(code);
    }
  }
  EXPECT_EQ(stops, (std::vector<int>{kSgp4BadEccentricity, kSgp4BadEccentricity, kSgp4Decayed, kSgp4Decayed,
                                     kSgp4BadSemiLatus, kSgp4BadPerturbedEcc, kSgp4Decayed}));
}

// The same sets through the kernels, every reference time in one call and
// the span's end after it, in every build the processor has: the bits and the codes
// of one call at a time, so the reference holds there too.
TEST(Sgp4Verification, BatchFormGivesTheBitsOfSingleCalls) {
  fs::path folder = DataFolder();
  ASSERT_FALSE(folder.empty()) << "SGP4-VER.TLE and tcppver.out not found: install python3-sgp4";
  std::vector<TVerificationSet> sets = ReadSets(folder / "SGP4-VER.TLE");
  std::vector<TReferenceCase> cases = ReadReference(folder / "tcppver.out");
  ASSERT_EQ(cases.size(), sets.size());
  std::vector<TStepBuild> builds = {TStepBuild::Baseline};
  if (WideStepBlocks()) builds.push_back(TStepBuild::Wide);
  if (WidestSgp4Blocks()) builds.push_back(TStepBuild::Widest);
  int failures = 0;
  for (TStepBuild build : builds) {
    for (size_t i = 0; i < sets.size(); ++i) {
      SCOPED_TRACE("catalog " + std::to_string(sets[i].catalog));
      TSgp4 model;
      model.Init(sets[i].elements);
      std::vector<double> times;
      for (const TReferenceState& s : cases[i].states) times.push_back(s.t);
      times.push_back(sets[i].stop + sets[i].step);
      std::vector<TVector> pos(times.size(), TVector{1, 2, 3}), vel(times.size(), TVector{4, 5, 6});
      std::vector<int> codes(times.size(), -1);
      PropagateTimes(model, times.data(), times.size(), pos.data(), vel.data(), codes.data(), build);
      for (size_t k = 0; k < times.size(); ++k) {
        TVector r{1, 2, 3}, v{4, 5, 6};
        int code = model.Propagate(times[k], r, v);
        failures += code != kSgp4Ok;
        ASSERT_EQ(codes[k], code) << "at " << times[k] << " min";
        ASSERT_TRUE(SameBits(pos[k], r) && SameBits(vel[k], v)) << "at " << times[k] << " min";
      }
    }
  }
  // The sets that fail are among them.
  EXPECT_GT(failures, 0);
}

}  // namespace
