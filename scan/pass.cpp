/*
 * Writes a pass as a stream record and reads it back. PutPass is a template so that a stream and a
 * byte writer in memory get the same layout: element block, 16-bit point count, states.
 * TPass::Build must read in that same order, so a change to one needs the same change in the
 * other.
 */
#include "scan/pass.h"

#include "platform/tv/stream.h"
#include "platform/tv/bytewriter.h"
#include "platform/tv/streamreg.h"
#include "store/recordblock.h"

namespace {

// The scan never builds a longer pass; the cut keeps a record readable.
std::size_t StoredPoints(const TPass& pass) {
  return pass.points.size() < static_cast<std::size_t>(kMaxPassPoints) ? pass.points.size() : kMaxPassPoints;
}

template <class S>
void PutPass(S& s, const TPass& pass) {
  record_block::WriteElements(s, pass.elements);
  std::size_t n = StoredPoints(pass);
  // StoredPoints has capped n at 32767, the largest signed 16-bit value, so the count cannot turn
  // negative here.
  s.WriteI16(static_cast<std::int16_t>(n));
  for (std::size_t i = 0; i < n; ++i) record_block::WriteState(s, pass.points[i]);
}

}  // namespace

TPass::TPass(std::string_view satName) : name(satName.substr(0, 30)) {}

void WriteElementBlock(tv::TStream& s, const TSatElements& e) { record_block::WriteElements(s, e); }
void ReadElementBlock(tv::TStream& s, TSatElements& e) { record_block::ReadElements(s, e); }
void WriteState(tv::TStream& s, const TSatState& st) { record_block::WriteState(s, st); }
void ReadState(tv::TStream& s, TSatState& st) { record_block::ReadState(s, st); }

void TPass::Store(tv::TStream& s) const { PutPass(s, *this); }

// The caller owns the returned pass, even after a failed read; the stream's status tells whether
// it is whole.
TPass* TPass::Build(tv::TStream& s) {
  auto* pass = new TPass;
  ReadElementBlock(s, pass->elements);
  pass->name = pass->elements.Name.Str();
  std::int16_t n = s.ReadI16();
  // A count from a failed read must not set the size of the vector.
  if (s.status != tv::stOk) return pass;
  if (n < 0) {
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
  // The writer gets a start address and no length, so the size above must match what is written:
  // two points take 2 + 109 + 2 + 176 = 289 bytes.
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
