#pragma once

#include <cstddef>
#include <cstdint>

#include "orbit/elements.h"
#include "platform/tv/stream.h"

// The element block and the state block that the satellite records of
// msats.dat and the pass records of orbits.tmp both hold, field by field,
// little-endian: written here once for both. S is a stream or the pass
// file's direct record builder (tv::TByteWriter).
//   element block (109 bytes): name (u8 length + 30 chars), catalog (u8
//     length + 5 chars), epoch, inclination, node, eccentricity, perigee,
//     mean anomaly, mean motion, decay, revolution (8-byte reals)
//   state block (88 bytes): fixed position, position, velocity (3 reals
//     each), heading, time
namespace record_block {

template <class S, std::size_t N>
void WriteShort(S& s, const TShortString<N>& text) {
  s.WriteU8(static_cast<std::uint8_t>(text.Size()));
  s.Write(text.chars.data(), N);
}

// The bytes past the length are kept as they came, so a record writes back
// as it was read; a length beyond the field is cut to it.
template <std::size_t N>
void ReadShort(tv::TStream& s, TShortString<N>& text) {
  std::uint8_t len = s.ReadU8();
  s.Read(text.chars.data(), N);
  text.length = len < N ? len : static_cast<std::uint8_t>(N);
}

template <class S>
void WriteVector(S& s, const TVector& v) {
  s.WriteDouble(v.x);
  s.WriteDouble(v.y);
  s.WriteDouble(v.z);
}

inline void ReadVector(tv::TStream& s, TVector& v) {
  v.x = s.ReadDouble();
  v.y = s.ReadDouble();
  v.z = s.ReadDouble();
}

template <class S>
void WriteElements(S& s, const TSatElements& e) {
  WriteShort(s, e.Name);
  WriteShort(s, e.Catalog);
  for (double v : {e.Epoch, e.Inclination, e.AscNode, e.Eccentricity, e.ArgPerigee, e.MeanAnomaly, e.MeanMotion,
                   e.Decay, e.Revolution})
    s.WriteDouble(v);
}

inline void ReadElements(tv::TStream& s, TSatElements& e) {
  ReadShort(s, e.Name);
  ReadShort(s, e.Catalog);
  for (double* v : {&e.Epoch, &e.Inclination, &e.AscNode, &e.Eccentricity, &e.ArgPerigee, &e.MeanAnomaly,
                    &e.MeanMotion, &e.Decay, &e.Revolution})
    *v = s.ReadDouble();
}

template <class S>
void WriteState(S& s, const TSatState& st) {
  WriteVector(s, st.FixedPos);
  WriteVector(s, st.Pos);
  WriteVector(s, st.Vel);
  s.WriteDouble(st.Heading);
  s.WriteDouble(st.Time);
}

inline void ReadState(tv::TStream& s, TSatState& st) {
  ReadVector(s, st.FixedPos);
  ReadVector(s, st.Pos);
  ReadVector(s, st.Vel);
  st.Heading = s.ReadDouble();
  st.Time = s.ReadDouble();
}

}  // namespace record_block
