/*
 * Turns passes into binary records and back. Templates write the fields in one fixed order, either
 * to a stream or through a byte writer into a string, so both routes give the same layout. The
 * readers take the fields in that same order, so a change on one side needs the same change on the
 * other and in the byte-count constants that size the string.
 */
#include "scan/pass.h"

#include "platform/tv/stream.h"
#include "platform/tv/bytewriter.h"
#include "platform/tv/streamreg.h"

namespace {

// Each field writer serves both the streams and the direct record builder.
template <class S, std::size_t N>
void WriteShort(S& s, const TShortString<N>& text) {
  s.WriteU8(static_cast<std::uint8_t>(text.Size()));
  // All N characters go out whatever the length, so the field always takes 1 + N bytes.
  s.Write(text.chars.data(), N);
}

template <std::size_t N>
void ReadShort(tv::TStream& s, TShortString<N>& text) {
  std::uint8_t len = s.ReadU8();
  s.Read(text.chars.data(), N);
  // A length byte above N is cut to N, so a damaged record cannot make the text run past its
  // array.
  text.length = len < N ? len : static_cast<std::uint8_t>(N);
}

template <class S>
void WriteVector(S& s, const TVector& v) {
  s.WriteDouble(v.x);
  s.WriteDouble(v.y);
  s.WriteDouble(v.z);
}

void ReadVector(tv::TStream& s, TVector& v) {
  v.x = s.ReadDouble();
  v.y = s.ReadDouble();
  v.z = s.ReadDouble();
}

template <class S>
void PutElementBlock(S& s, const TSatElements& e) {
  WriteShort(s, e.Name);
  WriteShort(s, e.Catalog);
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.Eccentricity, e.ArgPerigee, e.MeanAnomaly, e.MeanMotion,
                   e.Decay, e.Revolution})
    s.WriteDouble(v);
}

// Three vectors of 24 bytes and two doubles of 8 make the 88 bytes of kStateBytes.
template <class S>
void PutState(S& s, const TSatState& st) {
  WriteVector(s, st.FixedPos);
  WriteVector(s, st.Pos);
  WriteVector(s, st.Vel);
  s.WriteDouble(st.Heading);
  s.WriteDouble(st.Time);
}

// The scan never builds a longer pass; the cut keeps a record readable.
std::size_t StoredPoints(const TPass& pass) {
  return pass.points.size() < static_cast<std::size_t>(kMaxPassPoints) ? pass.points.size() : kMaxPassPoints;
}

template <class S>
void PutPass(S& s, const TPass& pass) {
  PutElementBlock(s, pass.elements);
  std::size_t n = StoredPoints(pass);
  s.WriteI16(static_cast<std::int16_t>(n));
  for (std::size_t i = 0; i < n; ++i) PutState(s, pass.points[i]);
}

}  // namespace

TPass::TPass(std::string_view satName) : name(satName.substr(0, 30)) {}

void WriteElementBlock(tv::TStream& s, const TSatElements& e) { PutElementBlock(s, e); }

void ReadElementBlock(tv::TStream& s, TSatElements& e) {
  ReadShort(s, e.Name);
  ReadShort(s, e.Catalog);
  for (double* v : {&e.Epoch, &e.Inclination, &e.AscNode, &e.Eccentricity, &e.ArgPerigee, &e.MeanAnomaly,
                    &e.MeanMotion, &e.Decay, &e.Revolution})
    *v = s.ReadDouble();
}

void WriteState(tv::TStream& s, const TSatState& st) { PutState(s, st); }

void ReadState(tv::TStream& s, TSatState& st) {
  ReadVector(s, st.FixedPos);
  ReadVector(s, st.Pos);
  ReadVector(s, st.Vel);
  st.Heading = s.ReadDouble();
  st.Time = s.ReadDouble();
}

void TPass::Store(tv::TStream& s) const { PutPass(s, *this); }

TPass* TPass::Build(tv::TStream& s) {
  auto* pass = new TPass;
  ReadElementBlock(s, pass->elements);
  pass->name = pass->elements.Name.Str();
  std::int16_t n = s.ReadI16();
  // The status is tested before n is used to size the vector. The caller gets a partly filled pass
  // and must look at the status itself.
  if (s.status != tv::stOk) return pass;
  if (n < 0) {
    // Cast to an unsigned size, a negative count would ask for a huge vector.
    s.Error(tv::stReadError, 0);
    return pass;
  }
  pass->points.resize(static_cast<std::size_t>(n));
  for (TSatState& st : pass->points) ReadState(s, st);
  return pass;
}

void PassRecordInto(const TPass& pass, std::string& bytes) {
  // Every byte is written below: the room is only made, not cleared.
  bytes.resize(2 + kElementBlockBytes + 2 + kStateBytes * StoredPoints(pass));
  // The writer fills the string in place, so the size above must match what PutPass writes: two
  // points take 2 + 109 + 2 + 176 = 289 bytes.
  tv::TByteWriter w(bytes.data());
  w.WriteU16(kPassType);
  PutPass(w, pass);
}

std::string PassRecord(const TPass& pass) {
  std::string bytes;
  PassRecordInto(pass, bytes);
  return bytes;
}

void RegisterPassType() { tv::RegisterType<TPass>(kPassType); }
