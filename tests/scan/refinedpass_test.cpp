// Refined passes against a brute-force search with the same model: every
// pass that rises clearly over the horizon is found, its AOS and LOS within
// a tenth of a second and its top within a hundredth of a degree.

#include "scan/refinedpass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "orbit/numeric.h"
#include "orbit/propagator.h"
#include "orbit/sitehorizon.h"
#include "store/site.h"
#include "tests/scan/scanfixture.h"

namespace {

using scantest::Elements;
using scantest::kEpoch;
using scantest::SiteAt;

constexpr double kSecond = 1.0 / 86400;

// Seconds since the elements' epoch, for the messages.
std::string FormatDay(double t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "epoch + %.1f s", (t - kEpoch) / kSecond);
  return buf;
}

struct TOrbitCase {
  const char* name;
  TSatElements elements;
  double bstar;
};

// Low, with heavy drag, eccentric, Molniya, an old stationary one that
// nods over the horizon every day, and a 12-hour one.
std::vector<TOrbitCase> Orbits() {
  return {{"low", Elements("LOW", 0.0005, 15.5, 65.0, 1.1, 2.2, 0.4, 0), 1e-5},
          {"drag", Elements("DRAG", 0.001, 15.9, 97.0, 2.0, 1.0, 0.3, 0), 6e-4},
          {"eccentric", Elements("ECCENTRIC", 0.3, 8.0, 40.0, 3.0, 0.5, 1.0, 0), 1e-5},
          {"molniya", Elements("MOLNIYA", 0.72, 2.006, 63.4, 4.0, 270 * kDegToRad, 5.9, 0), 0},
          {"stationary", Elements("STATIONARY", 0.0003, 1.00272, 6.0, 0.3, 0.1, 2.0, 0), 0},
          {"12-hour", Elements("TWELVEHOUR", 0.01, 2.0057, 55.0, 1.0, 2.0, 3.0, 0), 0}};
}

struct TSiteCase {
  const char* name;
  double lat, lon, minElevation;  // degrees
};

// A pass as the brute force sees it.
struct TBrutePass {
  double aos, los;     // first and last fine sample seen
  bool aosAtStart, losAtStop;
  double maxElevation;  // primary, radians
  double maxGap;        // radians
};

// What both sites see at t, from the model and the horizons alone.
struct TBruteLook {
  double gap, elevation;
};

class TBruteForce {
public:
  TBruteForce(const TPropagator& p, const std::vector<TSiteHorizon>& sites) : p_(p), sites_(sites) {}

  TBruteLook At(double t) const {
    TSatState st;
    TSatElements block;
    EXPECT_EQ(p_.StateAt(t, st, block), TOrbitFault::None);
    TBruteLook r{INFINITY, 0};
    for (std::size_t i = 0; i < sites_.size(); ++i) {
      THorizonLook l = sites_[i].Look(st.FixedPos);
      if (i == 0) r.elevation = l.elevation;
      r.gap = std::min(r.gap, l.gap);
    }
    return r;
  }

  // Coarse steps, then tenths of a second around each change and each top.
  std::vector<TBrutePass> Passes(double start, double stop, double coarse) const {
    std::vector<TBrutePass> out;
    std::optional<TBrutePass> open;
    double bestT = 0;
    auto top = [&](TBrutePass& pass) {
      for (double t = std::max(pass.aos, bestT - coarse); t <= std::min(pass.los, bestT + coarse); t += 0.1 * kSecond) {
        TBruteLook l = At(t);
        if (l.gap >= 0) pass.maxElevation = std::max(pass.maxElevation, l.elevation);
      }
    };
    TBruteLook prev = At(start);
    if (prev.gap >= 0) {
      open = TBrutePass{start, start, true, false, prev.elevation, prev.gap};
      bestT = start;
    }
    double tPrev = start;
    for (long long i = 1;; ++i) {
      double t = start + static_cast<double>(i) * coarse;
      if (t > stop) break;
      TBruteLook l = At(t);
      bool was = prev.gap >= 0, is = l.gap >= 0;
      if (was != is) {
        // The first tenth of a second on the new side.
        double f = tPrev;
        for (; f < t; f += 0.1 * kSecond)
          if ((At(f).gap >= 0) == is) break;
        // Where two sites' horizons cut a pass, its top can be at a
        // crossing, where the elevation moves fast: it is taken there too.
        double e = Edge(f - 0.1 * kSecond, f);
        if (is) {
          open = TBrutePass{f, f, false, false, e, l.gap};
          bestT = t;
        } else if (open) {
          open->los = f - 0.1 * kSecond;
          top(*open);
          open->maxElevation = std::max(open->maxElevation, e);
          out.push_back(*open);
          open.reset();
        }
      }
      if (is && open) {
        if (l.elevation > open->maxElevation) bestT = t, open->maxElevation = l.elevation;
        open->maxGap = std::max(open->maxGap, l.gap);
      }
      prev = l;
      tPrev = t;
    }
    if (open) {
      open->los = tPrev;
      open->losAtStop = true;
      top(*open);
      out.push_back(*open);
    }
    return out;
  }

private:
  // The elevation on the seen side of the crossing between a and b.
  double Edge(double a, double b) const {
    bool seenA = At(a).gap >= 0;
    while (b - a > 1e-5 * kSecond) {
      double m = 0.5 * (a + b);
      if ((At(m).gap >= 0) == seenA) a = m;
      else b = m;
    }
    return At(seenA ? a : b).elevation;
  }

  const TPropagator& p_;
  const std::vector<TSiteHorizon>& sites_;
};

struct TCaseFigures {
  int compared = 0, betweenSteps = 0;
  double worstCrossing = 0, worstTop = 0;  // s, degrees
};

void CompareCase(const TPropagator& p, const std::vector<TSite>& sites, const std::vector<THorizonMask>& masks,
                 double days, TCaseFigures& figures) {
  const double start = kEpoch + 0.25, stop = start + days, step = 60 * kSecond;
  TRefineSites rs;
  rs.primary = &sites[0];
  rs.primaryMask = masks[0];
  if (sites.size() > 1) rs.secondary = &sites[1], rs.secondaryMask = masks[1];
  TPassFinder finder(p, rs, step);
  std::vector<TRefinedPass> found;
  finder.Start(start);
  ASSERT_TRUE(finder.Finish(stop, found));

  std::vector<TSiteHorizon> horizons;
  for (std::size_t i = 0; i < sites.size(); ++i)
    horizons.emplace_back(sites[i].FixedPos, sites[i].MinElevation, masks[i]);
  TBruteForce brute(p, horizons);
  const std::vector<TBrutePass> want = brute.Passes(start, stop, 5 * kSecond);

  std::vector<bool> matched(found.size(), false);
  for (const TBrutePass& b : want) {
    const double duration = (b.los - b.aos) / kSecond;
    const bool clear = b.maxGap >= 0.1 * kDegToRad && duration >= 10;
    const TRefinedPass* hit = nullptr;
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (found[i].first <= b.los + kSecond && found[i].last >= b.aos - kSecond) {
        hit = &found[i];
        matched[i] = true;
        break;
      }
    }
    if (hit == nullptr) {
      EXPECT_FALSE(clear) << "missed a pass from " << FormatDay(b.aos) << " for " << duration << " s";
      continue;
    }
    ++figures.compared;
    if (duration < 60) ++figures.betweenSteps;
    if (!b.aosAtStart) {
      // The brute force's AOS is the first tenth seen: the crossing lies
      // in the tenth before it.
      double d = (hit->aos - b.aos) / kSecond;
      EXPECT_TRUE(d > -0.1 - 1e-3 && d <= 1e-3) << "AOS " << FormatDay(b.aos) << " off by " << d << " s";
      figures.worstCrossing = std::max(figures.worstCrossing, std::fabs(d + 0.05));
    }
    if (!b.losAtStop) {
      double d = (hit->los - b.los) / kSecond;
      EXPECT_TRUE(d >= -1e-3 && d < 0.1 + 1e-3) << "LOS " << FormatDay(b.los) << " off by " << d << " s";
      figures.worstCrossing = std::max(figures.worstCrossing, std::fabs(d - 0.05));
    }
    // A pass cut off by the span is followed beyond it by the finder.
    if (b.aosAtStart || b.losAtStop) continue;
    double dTop = (hit->maxElevation - b.maxElevation) * kRadToDeg;
    // The brute force's top is a sample: the refined one may only be higher.
    EXPECT_TRUE(dTop > -0.01 && dTop < 0.01) << "top of " << FormatDay(b.aos) << " to " << FormatDay(b.los) << (b.aosAtStart ? " from the start" : "") << (b.losAtStop ? " to the stop" : "") << " off by " << dTop << " deg; found " << FormatDay(hit->first) << " to " << FormatDay(hit->last);
    figures.worstTop = std::max(figures.worstTop, std::fabs(dTop));
  }
  // Nothing found that is not there, but for slivers the coarse brute
  // force steps over.
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (matched[i]) continue;
    const TRefinedPass& f = found[i];
    double duration = (f.last - f.first) / kSecond;
    EXPECT_LT(duration, 10) << "a pass the brute force does not see, from " << FormatDay(f.first);
  }
}

}  // namespace

TEST(RefinedPasses, MatchABruteForceSearchForEveryOrbitAndSite) {
  const std::vector<TSiteCase> siteCases = {
      {"polar 0", 78.2, 15.6, 0}, {"equatorial 10", 0.3, -78.5, 10}, {"middle 30", 52.0, 0.0, 30}};
  TCaseFigures total;
  for (const TOrbitCase& o : Orbits()) {
    TMeanSetTerms terms{o.bstar};
    auto p = TPropagatorFactory::Make(TOrbitModel::Sgp4, o.elements, &terms);
    for (const TSiteCase& s : siteCases) {
      SCOPED_TRACE(std::string(o.name) + " from " + s.name);
      TCaseFigures f;
      CompareCase(*p, {SiteAt(s.name, s.lat, s.lon, s.minElevation)}, {THorizonMask()}, 30, f);
      std::printf("%-10s %-14s passes %4d, between steps %3d, crossing within %.3f s, top within %.4f deg\n",
                  o.name, s.name, f.compared, f.betweenSteps, f.worstCrossing, f.worstTop);
      total.compared += f.compared;
      total.betweenSteps += f.betweenSteps;
    }
  }
  // The table has passes, and passes the grid steps over.
  EXPECT_GT(total.compared, 500);
  EXPECT_GT(total.betweenSteps, 5);
}

static THorizonMask MaskOf(std::initializer_list<std::pair<double, double>> degrees) {
  std::vector<THorizonPoint> points;
  for (auto [az, el] : degrees) points.push_back({az * kDegToRad, el * kDegToRad});
  return THorizonMask(points);
}

// Both sites at once, and a site behind a mask: the crossings are where the
// last of the two horizons is crossed.
TEST(RefinedPasses, MatchABruteForceSearchForTwoSitesAndForAMask) {
  const std::vector<TOrbitCase> orbits = Orbits();
  const TSite london = SiteAt("London", 51.5, -0.1, 0), rome = SiteAt("Rome", 41.9, 12.5, 5);
  const TSite polar = SiteAt("Polar", 69.6, 19.0, 0);
  const THorizonMask mask = MaskOf({{0, 5}, {90, 12}, {180, 3}, {270, 8}});
  int compared = 0;
  for (int i : {0, 1, 3}) {
    TMeanSetTerms terms{orbits[std::size_t(i)].bstar};
    auto p = TPropagatorFactory::Make(TOrbitModel::Sgp4, orbits[std::size_t(i)].elements, &terms);
    TCaseFigures mutual, masked;
    {
      SCOPED_TRACE(std::string(orbits[std::size_t(i)].name) + " from London and Rome");
      CompareCase(*p, {london, rome}, {THorizonMask(), mask}, 30, mutual);
    }
    {
      SCOPED_TRACE(std::string(orbits[std::size_t(i)].name) + " from behind a mask");
      CompareCase(*p, {polar}, {mask}, 30, masked);
    }
    std::printf("%-10s mutual passes %4d (between steps %d), masked passes %4d (between steps %d)\n",
                orbits[std::size_t(i)].name, mutual.compared, mutual.betweenSteps, masked.compared,
                masked.betweenSteps);
    EXPECT_GT(mutual.compared, 0);
    EXPECT_GT(masked.compared, 0);
    compared += mutual.compared + masked.compared;
  }
  EXPECT_GT(compared, 100);
}

// The classic model, the program's default, has a motion bound of its own.
TEST(RefinedPasses, MatchABruteForceSearchUnderTheClassicModel) {
  TCaseFigures total;
  for (const TOrbitCase& o : Orbits()) {
    auto p = TPropagatorFactory::Make(TOrbitModel::Classic, o.elements);
    SCOPED_TRACE(std::string(o.name) + " classic");
    TCaseFigures f;
    CompareCase(*p, {SiteAt("middle 10", 40.0, -105.0, 10)}, {THorizonMask()}, 30, f);
    std::printf("%-10s classic        passes %4d, between steps %3d\n", o.name, f.compared, f.betweenSteps);
    total.compared += f.compared;
    total.betweenSteps += f.betweenSteps;
  }
  EXPECT_GT(total.compared, 200);
  EXPECT_GT(total.betweenSteps, 0);
}
