/*
 * Implements the satellite record: its stream form, the repair of implausible values, and the
 * computation of its position at a given time. Build reads the fields in the order Store writes
 * them and sanitizes the result before handing it out. ComputeState goes through a cached
 * propagator, which is rebuilt when the orbit model, the drag term or the elements change, so
 * callers may edit elements directly without resetting anything.
 */
#include "store/satellite.h"

#include <bit>
#include <cmath>

#include "store/orbitmodel.h"
#include "platform/tv/stream.h"
#include "store/recordblock.h"

namespace {

// Replaces x by fallback unless it is finite and within [lo, hi].
bool Keep(double& x, double lo, double hi, double fallback) {
  // The finite test comes first so that NaN and infinities are replaced as well; the result tells
  // whether x was changed.
  if (std::isfinite(x) && x >= lo && x <= hi) return false;
  x = fallback;
  return true;
}

bool Finite(const TVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bounds of plausible values: wide enough for every real orbit and time the
// program can show, narrow enough that arithmetic on them stays finite.
constexpr double kMaxDays = 1e6;
constexpr double kMaxAngle = 1e6;
constexpr double kMaxMeanMotion = 100;
// The range the satellite editor accepts, so an edited decay survives the
// next start.
constexpr double kMaxDecay = 99;
constexpr double kMaxRevolution = 1e9;
constexpr double kMaxFrequency = 1e12;

}  // namespace

TSatElements NewSatElements() {
  TSatElements e;
  e.Epoch = 8500.0;
  e.Eccentricity = 1e-9;
  e.MeanMotion = 14.0;
  e.Revolution = 1.0;
  return e;
}

TSatellite::TSatellite(const TSatElements& e, double freq1, double freq2, bool active)
    : elements(e), Active(active ? 1 : 0), Freq1(freq1), Freq2(freq2) {}

// The cached propagator is not copied; the new object makes its own on first use.
TSatellite::TSatellite(const TSatellite& other)
    : tv::TObject(other), elements(other.elements), Active(other.Active), State(other.State),
      StateValid(other.StateValid), Freq1(other.Freq1), Freq2(other.Freq2), companion(other.companion),
      Fault(other.Fault) {}

TSatellite& TSatellite::operator=(const TSatellite& other) {
  if (this == &other) return *this;
  elements = other.elements;
  Active = other.Active;
  State = other.State;
  StateValid = other.StateValid;
  Freq1 = other.Freq1;
  Freq2 = other.Freq2;
  companion = other.companion;
  Fault = other.Fault;
  // The cache was built for the old elements; dropping it makes the next use build a new one.
  propagator_.reset();
  return *this;
}

bool SameElements(const TSatElements& a, const TSatElements& b) {
  // Comparing bits makes 0.0 and -0.0 differ, while a NaN equals an identical NaN.
  auto same = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
  return a.Name == b.Name && a.Catalog == b.Catalog && same(a.Epoch, b.Epoch) &&
         same(a.Inclination, b.Inclination) && same(a.AscNode, b.AscNode) &&
         same(a.Eccentricity, b.Eccentricity) && same(a.ArgPerigee, b.ArgPerigee) &&
         same(a.MeanAnomaly, b.MeanAnomaly) && same(a.MeanMotion, b.MeanMotion) && same(a.Decay, b.Decay) &&
         same(a.Revolution, b.Revolution);
}

// The field order and widths are the file format: 109 bytes of elements, 1 for Active, 88 of
// state, 1 for StateValid and two 8-byte reals make 215. Any change here must be matched in Build.
void TSatellite::Store(tv::TStream& s) const {
  record_block::WriteElements(s, elements);
  s.WriteU8(Active);
  record_block::WriteState(s, State);
  s.WriteU8(StateValid);
  s.WriteDouble(Freq1);
  s.WriteDouble(Freq2);
}

TSatellite* TSatellite::Build(tv::TStream& s) {
  auto* sat = new TSatellite;
  record_block::ReadElements(s, sat->elements);
  sat->Active = s.ReadU8();
  record_block::ReadState(s, sat->State);
  sat->StateValid = s.ReadU8();
  sat->Freq1 = s.ReadDouble();
  sat->Freq2 = s.ReadDouble();
  SanitizeSatellite(*sat);
  return sat;
}

bool SanitizeRecordValues(TSatElements& e, double& freq1, double& freq2) {
  const TSatElements d = NewSatElements();
  bool changed = false;
  changed |= Keep(e.Epoch, -kMaxDays, kMaxDays, d.Epoch);
  changed |= Keep(e.Inclination, -kMaxAngle, kMaxAngle, d.Inclination);
  changed |= Keep(e.AscNode, -kMaxAngle, kMaxAngle, d.AscNode);
  // The upper bound is the largest double below 1, so an eccentricity of exactly 1 falls back to
  // 1e-9.
  changed |= Keep(e.Eccentricity, 0, std::nextafter(1.0, 0.0), d.Eccentricity);
  changed |= Keep(e.ArgPerigee, -kMaxAngle, kMaxAngle, d.ArgPerigee);
  changed |= Keep(e.MeanAnomaly, -kMaxAngle, kMaxAngle, d.MeanAnomaly);
  // Keep would accept 0, its lower bound, so zero is caught here; the negated test also catches
  // NaN. The Keep that follows then handles values above 100, which become 14.
  if (!(e.MeanMotion > 0)) {
    changed |= e.MeanMotion != d.MeanMotion;
    e.MeanMotion = d.MeanMotion;
  }
  changed |= Keep(e.MeanMotion, 0, kMaxMeanMotion, d.MeanMotion);
  changed |= Keep(e.Decay, -kMaxDecay, kMaxDecay, d.Decay);
  changed |= Keep(e.Revolution, -kMaxRevolution, kMaxRevolution, d.Revolution);
  changed |= Keep(freq1, -kMaxFrequency, kMaxFrequency, 0);
  changed |= Keep(freq2, -kMaxFrequency, kMaxFrequency, 0);
  return changed;
}

bool SanitizeSatellite(TSatellite& sat) {
  bool changed = SanitizeRecordValues(sat.elements, sat.Freq1, sat.Freq2);
  if (sat.Active > 1) {
    sat.Active = 1;
    changed = true;
  }
  const TSatState& st = sat.State;
  bool stateOk = Finite(st.FixedPos) && Finite(st.Pos) && Finite(st.Vel) && std::isfinite(st.Heading) &&
                 std::isfinite(st.Time);
  // A flag of 7 becomes 1 when the state is finite and 0 when it is not. A flag of 0 is left alone
  // whatever the state holds, since the state is then not in use.
  if (sat.StateValid > 1 || (sat.StateValid == 1 && !stateOk)) {
    sat.StateValid = stateOk ? 1 : 0;
    changed = true;
  }
  return changed;
}

const TPublishedSet* TSatellite::Published() const {
  // The comparison runs at each call, so an edit to the elements detaches the set at once, and
  // restoring the same bits attaches it again.
  if (!companion || !SameElements(companion->imported, elements)) return nullptr;
  return &companion->set;
}

namespace {
TMeanSetTerms TermsOf(const TPublishedSet& set) {
  TMeanSetTerms terms;
  terms.bstar = set.bstar;
  return terms;
}
}  // namespace

std::unique_ptr<TPropagator> TSatellite::MakePropagator() const {
  const TPublishedSet* set = Published();
  TMeanSetTerms terms = set != nullptr ? TermsOf(*set) : TMeanSetTerms{};
  // A null pointer tells the model that there is no published set, which differs from a set whose
  // drag term is 0. The pointer refers to a local and is good only during this call.
  return OrbitModels.Make(elements, set != nullptr ? &terms : nullptr);
}

TPropagator& TSatellite::Propagator() const {
  const TPublishedSet* set = Published();
  std::optional<double> bstar;
  if (set != nullptr) bstar = set->bstar;
  // An empty bstar differs from one holding 0, so gaining or losing a published set rebuilds the
  // propagator too. A rebuild destroys the old object, so a returned reference must not be kept
  // across such changes.
  if (!propagator_ || propagatorModel_ != OrbitModels.Model() || propagatorBstar_ != bstar ||
      !SameElements(propagator_->Source(), elements)) {
    propagator_ = MakePropagator();
    propagatorModel_ = OrbitModels.Model();
    propagatorBstar_ = bstar;
  }
  return *propagator_;
}

TOrbitFault TSatellite::ComputeState(double t, TSatElements* block) {
  // Takes the advanced elements when the caller passes no block for them.
  TSatElements advanced;
  Fault = Propagator().StateAt(t, State, block != nullptr ? *block : advanced);
  // After a fault State must not be relied on, and this flag is what GetState checks.
  StateValid = Fault == TOrbitFault::None ? 1 : 0;
  return Fault;
}

// Leaves the caller's state untouched when there is no valid one.
bool TSatellite::GetState(TSatState& state) const {
  if (StateValid) state = State;
  return StateValid != 0;
}

// Works from the stored State without checking StateValid, so compute the state first. The leading
// :: reaches the free function that this member's name hides.
void TSatellite::Footprint(TFootprint& points) const { ::Footprint(State, points); }
