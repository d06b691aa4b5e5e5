/*
 * Implements the satellite record: its stream form, the repair of values read from a file, and the
 * computing of its position. Build reads the fields in the order Store writes them and then
 * sanitizes them, so later code meets bounded numbers. ComputeState goes through a cached
 * propagator, which is rebuilt when the elements, the drag term or the model differ from those it
 * was made with. A published set takes part only while the elements still match the ones it was
 * imported with.
 */
#include "store/satellite.h"

#include <bit>
#include <cmath>

#include "store/orbitmodel.h"
#include "platform/tv/stream.h"

namespace {

template <std::size_t N>
void ReadShort(tv::TStream& s, TShortString<N>& text) {
  std::uint8_t len = s.ReadU8();
  // All N characters are read whatever the length says, otherwise the fields after the text would
  // be read from the wrong place. A length of 200 in a 30-character field becomes 30.
  s.Read(text.chars.data(), N);
  // The bytes past the length are kept as they came, so the record writes
  // back as it was read; a length beyond the field is cut to it.
  text.length = len < N ? len : static_cast<std::uint8_t>(N);
}

template <std::size_t N>
void WriteShort(tv::TStream& s, const TShortString<N>& text) {
  s.WriteU8(static_cast<std::uint8_t>(text.Size()));
  s.Write(text.chars.data(), N);
}

void ReadVector(tv::TStream& s, TVector& v) {
  v.x = s.ReadDouble();
  v.y = s.ReadDouble();
  v.z = s.ReadDouble();
}

void WriteVector(tv::TStream& s, const TVector& v) {
  s.WriteDouble(v.x);
  s.WriteDouble(v.y);
  s.WriteDouble(v.z);
}

// Replaces x by fallback unless it is finite and within [lo, hi].
bool Keep(double& x, double lo, double hi, double fallback) {
  // NaN and the infinities fail isfinite and take the fallback; the bounds themselves are
  // accepted.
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

// These values are also the fallbacks of SanitizeRecordValues, so changing one changes how damaged
// records are repaired.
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

// The propagator is left out on purpose: it has a single owner, and the copy makes its own at the
// first call of Propagator.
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
  // The old propagator was made for the replaced elements; dropping it makes the next Propagator
  // call build a new one.
  propagator_.reset();
  return *this;
}

bool SameElements(const TSatElements& a, const TSatElements& b) {
  // Comparing bits rather than values makes 0.0 and -0.0 differ, while a NaN equals an identical
  // NaN.
  auto same = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
  return a.Name == b.Name && a.Catalog == b.Catalog && same(a.Epoch, b.Epoch) &&
         same(a.Inclination, b.Inclination) && same(a.AscNode, b.AscNode) &&
         same(a.Eccentricity, b.Eccentricity) && same(a.ArgPerigee, b.ArgPerigee) &&
         same(a.MeanAnomaly, b.MeanAnomaly) && same(a.MeanMotion, b.MeanMotion) && same(a.Decay, b.Decay) &&
         same(a.Revolution, b.Revolution);
}

// The order and widths are the file format: 31 + 6 bytes of text, 72 of elements, 1 mark, 72 of
// vectors, 16 for heading and time, 1 flag and 16 of frequencies make 215. Build must change along
// with it.
void TSatellite::Store(tv::TStream& s) const {
  WriteShort(s, elements.Name);
  WriteShort(s, elements.Catalog);
  for (double v : {elements.Epoch, elements.Inclination, elements.AscNode, elements.Eccentricity,
                   elements.ArgPerigee, elements.MeanAnomaly, elements.MeanMotion, elements.Decay,
                   elements.Revolution})
    s.WriteDouble(v);
  s.WriteU8(Active);
  WriteVector(s, State.FixedPos);
  WriteVector(s, State.Pos);
  WriteVector(s, State.Vel);
  s.WriteDouble(State.Heading);
  s.WriteDouble(State.Time);
  s.WriteU8(StateValid);
  s.WriteDouble(Freq1);
  s.WriteDouble(Freq2);
}

TSatellite* TSatellite::Build(tv::TStream& s) {
  auto* sat = new TSatellite;
  TSatElements& e = sat->elements;
  ReadShort(s, e.Name);
  ReadShort(s, e.Catalog);
  for (double* v : {&e.Epoch, &e.Inclination, &e.AscNode, &e.Eccentricity, &e.ArgPerigee, &e.MeanAnomaly,
                    &e.MeanMotion, &e.Decay, &e.Revolution})
    *v = s.ReadDouble();
  sat->Active = s.ReadU8();
  ReadVector(s, sat->State.FixedPos);
  ReadVector(s, sat->State.Pos);
  ReadVector(s, sat->State.Vel);
  sat->State.Heading = s.ReadDouble();
  sat->State.Time = s.ReadDouble();
  sat->StateValid = s.ReadU8();
  sat->Freq1 = s.ReadDouble();
  sat->Freq2 = s.ReadDouble();
  // Runs last because the validity flag can only be judged once the whole state has been read.
  SanitizeSatellite(*sat);
  return sat;
}

bool SanitizeRecordValues(TSatElements& e, double& freq1, double& freq2) {
  const TSatElements d = NewSatElements();
  bool changed = false;
  changed |= Keep(e.Epoch, -kMaxDays, kMaxDays, d.Epoch);
  changed |= Keep(e.Inclination, -kMaxAngle, kMaxAngle, d.Inclination);
  changed |= Keep(e.AscNode, -kMaxAngle, kMaxAngle, d.AscNode);
  // The upper bound is the largest double below 1, so an eccentricity of exactly 1.0 is replaced
  // by 1e-9.
  changed |= Keep(e.Eccentricity, 0, std::nextafter(1.0, 0.0), d.Eccentricity);
  changed |= Keep(e.ArgPerigee, -kMaxAngle, kMaxAngle, d.ArgPerigee);
  changed |= Keep(e.MeanAnomaly, -kMaxAngle, kMaxAngle, d.MeanAnomaly);
  // Keep accepts its lower bound, so 0 would pass there and has to be caught here. The negated
  // test also catches NaN. Thus 0 and -3 become 14.0 here, and 150 becomes 14.0 in the Keep below.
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
  // A flag of 5 becomes 1 when every state value is finite and 0 when one is not. With a flag of 0
  // the state is left as it is, finite or not.
  if (sat.StateValid > 1 || (sat.StateValid == 1 && !stateOk)) {
    sat.StateValid = stateOk ? 1 : 0;
    changed = true;
  }
  return changed;
}

const TPublishedSet* TSatellite::Published() const {
  // The comparison is made at each call and the companion is not erased, so restoring the original
  // elements brings the published set back.
  if (!companion || !SameElements(companion->imported, elements)) return nullptr;
  return &companion->set;
}

namespace {
// Only the drag term is passed on, which is why Propagator compares no other published value.
TMeanSetTerms TermsOf(const TPublishedSet& set) {
  TMeanSetTerms terms;
  terms.bstar = set.bstar;
  return terms;
}
}  // namespace

std::unique_ptr<TPropagator> TSatellite::MakePropagator() const {
  const TPublishedSet* set = Published();
  TMeanSetTerms terms = set != nullptr ? TermsOf(*set) : TMeanSetTerms{};
  // A null pointer keeps "no published set" distinct from a set whose drag term is 0.
  return OrbitModels.Make(elements, set != nullptr ? &terms : nullptr);
}

TPropagator& TSatellite::Propagator() const {
  const TPublishedSet* set = Published();
  std::optional<double> bstar;
  if (set != nullptr) bstar = set->bstar;
  // An absent drag term and one of 0 compare as different here. A rebuild destroys the old
  // propagator, so a reference returned earlier must not be kept across calls. The cache changes
  // inside a const method without a lock; threads use MakePropagator instead.
  if (!propagator_ || propagatorModel_ != OrbitModels.Model() || propagatorBstar_ != bstar ||
      !SameElements(propagator_->Source(), elements)) {
    propagator_ = MakePropagator();
    propagatorModel_ = OrbitModels.Model();
    propagatorBstar_ = bstar;
  }
  return *propagator_;
}

TOrbitFault TSatellite::ComputeState(double t, TSatElements* block) {
  TSatElements advanced;
  // Without a caller's block the advanced elements go to a local and are dropped.
  Fault = Propagator().StateAt(t, State, block != nullptr ? *block : advanced);
  StateValid = Fault == TOrbitFault::None ? 1 : 0;
  return Fault;
}

bool TSatellite::GetState(TSatState& state) const {
  // The caller's state stays untouched when there is no valid one.
  if (StateValid) state = State;
  return StateValid != 0;
}

// Works on State without looking at StateValid, so call it after ComputeState has returned None.
void TSatellite::Footprint(TFootprint& points) const { ::Footprint(State, points); }
