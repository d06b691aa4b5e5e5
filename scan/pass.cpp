#include "scan/pass.h"

#include "platform/tv/stream.h"
#include "scan/recordstream.h"
#include "platform/tv/streamreg.h"

namespace {

template <std::size_t N>
void WriteShort(tv::TStream& s, const TShortString<N>& text) {
  s.WriteU8(static_cast<std::uint8_t>(text.Size()));
  s.Write(text.chars.data(), N);
}

template <std::size_t N>
void ReadShort(tv::TStream& s, TShortString<N>& text) {
  std::uint8_t len = s.ReadU8();
  s.Read(text.chars.data(), N);
  text.length = len < N ? len : static_cast<std::uint8_t>(N);
}

void WriteVector(tv::TStream& s, const TVector& v) {
  s.WriteDouble(v.x);
  s.WriteDouble(v.y);
  s.WriteDouble(v.z);
}

void ReadVector(tv::TStream& s, TVector& v) {
  v.x = s.ReadDouble();
  v.y = s.ReadDouble();
  v.z = s.ReadDouble();
}

}  // namespace

TPass::TPass(std::string_view satName) : name(satName.substr(0, 30)) {}

void WriteElementBlock(tv::TStream& s, const TSatElements& e) {
  WriteShort(s, e.Name);
  WriteShort(s, e.Catalog);
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.Eccentricity, e.ArgPerigee, e.MeanAnomaly, e.MeanMotion,
                   e.Decay, e.Revolution})
    s.WriteDouble(v);
}

void ReadElementBlock(tv::TStream& s, TSatElements& e) {
  ReadShort(s, e.Name);
  ReadShort(s, e.Catalog);
  for (double* v : {&e.Epoch, &e.Inclination, &e.AscNode, &e.Eccentricity, &e.ArgPerigee, &e.MeanAnomaly,
                    &e.MeanMotion, &e.Decay, &e.Revolution})
    *v = s.ReadDouble();
}

void WriteState(tv::TStream& s, const TSatState& st) {
  WriteVector(s, st.FixedPos);
  WriteVector(s, st.Pos);
  WriteVector(s, st.Vel);
  s.WriteDouble(st.Heading);
  s.WriteDouble(st.Time);
}

void ReadState(tv::TStream& s, TSatState& st) {
  ReadVector(s, st.FixedPos);
  ReadVector(s, st.Pos);
  ReadVector(s, st.Vel);
  st.Heading = s.ReadDouble();
  st.Time = s.ReadDouble();
}

void TPass::Store(tv::TStream& s) const {
  WriteElementBlock(s, elements);
  // The scan never builds a longer pass; the cut keeps a record readable.
  std::size_t n = points.size() < static_cast<std::size_t>(kMaxPassPoints) ? points.size() : kMaxPassPoints;
  s.WriteI16(static_cast<std::int16_t>(n));
  for (std::size_t i = 0; i < n; ++i) WriteState(s, points[i]);
}

TPass* TPass::Build(tv::TStream& s) {
  auto* pass = new TPass;
  ReadElementBlock(s, pass->elements);
  pass->name = pass->elements.Name.Str();
  std::int16_t n = s.ReadI16();
  if (s.status != tv::stOk) return pass;
  if (n < 0) {
    s.Error(tv::stReadError, 0);
    return pass;
  }
  pass->points.resize(static_cast<std::size_t>(n));
  for (TSatState& st : pass->points) ReadState(s, st);
  return pass;
}

std::string PassRecord(const TPass& pass) {
  TRecordStream s;
  s.bytes.reserve(2 + kElementBlockBytes + 2 + kStateBytes * pass.points.size());
  s.WriteU16(kPassType);
  pass.Store(s);
  return std::move(s.bytes);
}

void RegisterPassType() { tv::RegisterType<TPass>(kPassType); }
