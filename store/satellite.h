#pragma once

#include <cstdint>
#include <optional>

#include "orbit/elements.h"
#include "orbit/observer.h"
#include "platform/tv/object.h"
#include "store/satextra.h"

namespace tv {
class TStream;
}

// Stream type key of a satellite record.
inline constexpr std::uint16_t kSatelliteType = 1500;
// Bytes of a satellite record on a stream, after its type key.
inline constexpr int kSatelliteBytes = 215;

// The element set of a new satellite (the Add command's starting values).
TSatElements NewSatElements();

// One satellite: its element set, the transient active mark, the last state
// computed for it and two frequencies.
class TSatellite : public tv::TObject {
public:
  TSatElements elements;
  std::uint8_t Active = 0;
  TSatState State;
  std::uint8_t StateValid = 0;
  double Freq1 = 0;
  double Freq2 = 0;
  // The set as published, when an import brought it; not part of the record.
  std::optional<TSatExtra> extra;

  TSatellite() = default;
  TSatellite(const TSatElements& e, double freq1, double freq2, bool active);

  virtual void Store(tv::TStream& s) const;
  virtual void Select() { Active = 1; }
  virtual void Deselect() { Active = 0; }

  // Reads the 215 record bytes. Values no record can hold (NaN, infinities,
  // absurd magnitudes, an eccentricity outside [0, 1), a mean motion not
  // above 0) are replaced by the new-satellite defaults, and text lengths
  // beyond their fields are cut, so a damaged file cannot feed the
  // propagation garbage.
  static TSatellite* Build(tv::TStream& s);

  // Propagates to day number t and keeps the result as State.
  void ComputeState(double t);
  // Copies State when it holds a computed state.
  bool GetState(TSatState& state) const;
  // Footprint of the last computed state.
  void Footprint(TFootprint& points) const;
};

// Applies the rules of Build to a record; true when something was replaced.
bool SanitizeSatellite(TSatellite& sat);
