#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/elements.h"
#include "platform/tv/object.h"

namespace tv {
class TStream;
}

// Stream type key of a pass record in orbits.tmp.
inline constexpr std::uint16_t kPassType = 1010;
// A record counts its points in 16 signed bits: a longer pass is stored as
// several records, each of at most this many points.
inline constexpr int kMaxPassPoints = 32767;
// Bytes of a record after its type key: the element block, the point count
// and 88 bytes per point.
inline constexpr int kElementBlockBytes = 109;
inline constexpr int kStateBytes = 88;

// One pass of one satellite: its name, the states of the scan steps inside
// it in time order, and the element set advanced to the pass's first step.
class TPass : public tv::TObject {
public:
  std::string name;  // up to 30 characters
  TSatElements elements;
  std::vector<TSatState> points;

  TPass() = default;
  explicit TPass(std::string_view satName);

  void Store(tv::TStream& s) const;
  // Reads what Store wrote; a point count outside 0..kMaxPassPoints is a
  // read error. The name comes from the element block.
  static TPass* Build(tv::TStream& s);
};

// The whole record as orbits.tmp holds it: the type key, then the pass.
std::string PassRecord(const TPass& pass);
// The same into bytes, whose room is used again.
void PassRecordInto(const TPass& pass, std::string& bytes);

// Registers type 1010; harmless when done again.
void RegisterPassType();

void WriteElementBlock(tv::TStream& s, const TSatElements& e);
void ReadElementBlock(tv::TStream& s, TSatElements& e);
void WriteState(tv::TStream& s, const TSatState& st);
void ReadState(tv::TStream& s, TSatState& st);
