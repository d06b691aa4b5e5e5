// Passing over steps the motion bound shows to be unseen changes nothing,
// under either model: the same passes, lines, progress calls and stops as a
// scan that locates every step.
#include <random>

#include "orbit/propagator.h"
#include "scanfixture.h"

namespace scantest {
namespace {

// A model without its motion bound: every step is located.
class TEveryStep : public TPropagator {
public:
  // The calls that locate a step go to a real propagator of the same model, so positions match
  // those of the bounded scan. The motion bound is not forwarded and stays as TPropagator has it.
  // A new virtual method that affects positions must be forwarded here too, or the two scans would
  // differ for another reason than the bound.
  TEveryStep(const TSatElements& e, TOrbitModel model, const TMeanSetTerms* terms)
      : TPropagator(e), inner_(TPropagatorFactory::Make(model, e, terms)) {}
  TOrbitModel Model() const override { return inner_->Model(); }
  TOrbitFault StateAt(double t, TSatState& state, TSatElements& block) const override {
    return inner_->StateAt(t, state, block);
  }
  TSatElements ElementsAt(double t) const override { return inner_->ElementsAt(t); }
  TOrbitFault Locate(double t, const TEarthTurn& turn, TSatState& state) override {
    return inner_->Locate(t, turn, state);
  }
  void Complete(TSatState& state) override { inner_->Complete(state); }
  // Must reach the same object as CompleteLane, which names one of the four steps by its lane
  // number alone.
  void LocateFour(const double* t, const TEarthTurn* turns, TSatState* states, TOrbitFault* faults,
                  TStepBuild build) override {
    inner_->LocateFour(t, turns, states, faults, build);
  }
  void CompleteLane(int lane, TSatState& state) override { inner_->CompleteLane(lane, state); }

private:
  std::unique_ptr<TPropagator> inner_;
};

// Low orbits with and without decay, medium, eccentric and stationary
// ones, one coming down inside the span.
std::vector<TSatElements> Database() {
  // The fixed seed gives the same satellites at each call, which the tests rely on when they build
  // both sets of propagators. One more draw anywhere would change the satellites after it.
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(0, 1);
  std::vector<TSatElements> sats;
  for (int i = 0; i < 30; ++i) {
    double node = kTwoPi * u(rng), perigee = kTwoPi * u(rng), anomaly = kTwoPi * u(rng);
    std::string name = "SAT " + std::to_string(i);
    // Thirty satellites make five rounds of six: ten low orbits from the first two cases and five
    // from each of the others.
    switch (i % 6) {
      case 0:
      case 1:
        sats.push_back(Elements(name, 0.02 * u(rng), 13 + 3 * u(rng), 30 + 70 * u(rng), node, perigee, anomaly,
                                1e-4 * u(rng)));
        break;
      case 2:
        sats.push_back(Elements(name, 0.01 * u(rng), 2 + 2 * u(rng), 55, node, perigee, anomaly, 0));
        break;
      case 3:
        // The eccentricity runs from 0.5 up to 0.85, so speed and height change strongly along the
        // orbit.
        sats.push_back(Elements(name, 0.5 + 0.35 * u(rng), 2.006, 63.4, node, perigee, anomaly, -1e-6));
        break;
      case 4:
        sats.push_back(Elements(name, 0.0003, 1.0027, 0.1, node, perigee, anomaly, 0));
        break;
      default:
        // This case takes satellites 5, 11, 17, 23 and 29. Only 5 gets the large decay of 0.5; the
        // others get 2e-3.
        sats.push_back(Elements(name, 0.001, 15.8, 51.6, node, perigee, anomaly, i == 5 ? 0.5 : 2e-3));
        break;
    }
  }
  return sats;
}

// The default comparison uses == on the time, so two scans must reach exactly the same value, not
// merely a close one.
struct TStep {
  int satellite;
  double t;
  bool visible;
  bool operator==(const TStep&) const = default;
};

class TSteps : public TCollect {
public:
  bool Progress(int satellite, double t, bool visible) override {
    steps.push_back({satellite, t, visible});
    // The base call has to stay: it keeps the satellite index that StorePass uses and counts the
    // calls for stopAtCall.
    return TCollect::Progress(satellite, t, visible);
  }
  void Skipped(int satellite, TOrbitFault fault) override { skipped.push_back({satellite, fault}); }
  std::vector<TStep> steps;
  std::vector<std::pair<int, TOrbitFault>> skipped;
};

// SGP4's drag term for satellite i of the database, when it has one: light
// and heavy, and the wrong way; the heavy one gives up inside the span.
TMeanSetTerms DragOf(std::size_t i) {
  // The index runs in step with the cases of Database, so 0.02 falls on the low orbits of its last
  // case and the negative term on the medium ones.
  const double bstar[] = {1e-4, 8e-4, -5e-5, 3e-5, 0, 0.02};
  return {bstar[i % 6]};
}

TScanPropagators Bounded(const std::vector<TSatElements>& sats, TOrbitModel model = TOrbitModel::Classic,
                         bool drag = false) {
  TScanPropagators out;
  for (std::size_t i = 0; i < sats.size(); ++i) {
    // Lives for one turn of the loop, so the pointer passed on is good only during the call to
    // Make. Without drag a null pointer goes instead.
    const TMeanSetTerms terms = DragOf(i);
    out.push_back(TPropagatorFactory::Make(model, sats[i], drag ? &terms : nullptr));
  }
  return out;
}

// Same order and same terms as Bounded, so satellite i is the same in both scans and only the
// bound differs.
TScanPropagators Unbounded(const std::vector<TSatElements>& sats, TOrbitModel model = TOrbitModel::Classic,
                           bool drag = false) {
  TScanPropagators out;
  for (std::size_t i = 0; i < sats.size(); ++i) {
    const TMeanSetTerms terms = DragOf(i);
    out.push_back(std::make_unique<TEveryStep>(sats[i], model, drag ? &terms : nullptr));
  }
  return out;
}

TEST(UnseenSteps, PassingOverThemChangesNothing) {
  std::vector<TSatElements> sats = Database();
  // The minimum elevations include 30 degrees and -2, the latter keeping a satellite in view a
  // little under the horizon, so the bound is tried on both sides of zero.
  TSite vienna = SiteAt("VIENNA", 48.2, 16.4, 0), munich = SiteAt("MUNICH", 48.1, 11.6, 5);
  TSite quito = SiteAt("QUITO", -0.2, -78.5, 30), below = SiteAt("BELOW", -33.9, 18.4, -2);
  const TScanSites pairs[] = {{&vienna, &munich}, {&quito, nullptr}, {nullptr, &below}, {&below, &quito}};
  TScanSpan span{kEpoch + 0.5, kEpoch + 3.5, 60.0 / 86400};
  TTimeStyle style{true, 0};
  const struct {
    TOrbitModel model;
    bool drag;
  } models[] = {{TOrbitModel::Classic, false}, {TOrbitModel::Sgp4, false}, {TOrbitModel::Sgp4, true}};
  for (const auto& [model, drag] : models) {
    for (const TScanSites& sites : pairs) {
      SCOPED_TRACE((model == TOrbitModel::Sgp4 ? (drag ? "SGP4 with drag " : "SGP4 ") : "classic ") +
                   (sites.primary ? sites.primary->Name.Str() : std::string("-")) + "/" +
                   (sites.secondary ? sites.secondary->Name.Str() : std::string("-")));
      TSteps want;
      ASSERT_EQ(TScanEnd::Completed,
                RunScanCore(Unbounded(sats, model, drag), sites, span, style, TScanOptions{}, want).end);
      // Guards against a comparison of empty or nearly empty lists, which would pass without
      // showing anything.
      ASSERT_GT(want.found.size(), 20u);
      TSteps got;
      ASSERT_EQ(TScanEnd::Completed,
                RunScanCore(Bounded(sats, model, drag), sites, span, style, TScanOptions{}, got).end);
      ExpectSamePasses(want.found, got.found);
      // Steps passed over must still be reported, each with its time and as not visible, for these
      // lists to be equal.
      EXPECT_TRUE(want.steps == got.steps);
      // Two empty lists would also be equal, so at least one satellite has to be skipped.
      ASSERT_FALSE(want.skipped.empty());
      EXPECT_EQ(want.skipped, got.skipped);
      // Here only the passes are compared, not the progress calls or the skipped satellites.
      TSteps parallel;
      RunScanCore(Bounded(sats, model, drag), sites, span, style, TScanOptions{4, 0}, parallel);
      ExpectSamePasses(want.found, parallel.found);
    }
  }
}

TEST(UnseenSteps, AStopAmongThemFallsOnTheSameStep) {
  std::vector<TSatElements> sats = Database();
  TSite vienna = SiteAt("VIENNA", 48.2, 16.4, 0), munich = SiteAt("MUNICH", 48.1, 11.6, 5);
  TScanSites sites{&vienna, &munich};
  TScanSpan span{kEpoch + 0.5, kEpoch + 1.5, 60.0 / 86400};
  // A day at 60 s is about 1440 steps for a satellite. If each one reports them all, call 7 falls
  // in the first satellite, 1500 in the second and 4444 in the fourth; 20000 lies well inside the
  // roughly 43200 calls of the whole scan.
  for (long call : {7L, 1500L, 4444L, 20000L}) {
    SCOPED_TRACE(call);
    TSteps want, got;
    // Both scans count Progress calls, so they stop at the same step only if passed-over steps are
    // counted as well.
    want.stopAtCall = got.stopAtCall = call;
    TScanOutcome a = RunScanCore(Unbounded(sats), sites, span, TTimeStyle{}, TScanOptions{}, want);
    TScanOutcome b = RunScanCore(Bounded(sats), sites, span, TTimeStyle{}, TScanOptions{}, got);
    ASSERT_EQ(TScanEnd::Stopped, a.end);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.satellite, b.satellite);
    EXPECT_TRUE(want.steps == got.steps);
    ExpectSamePasses(want.found, got.found);
  }
}

}  // namespace
}  // namespace scantest
