#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "orbit/elements.h"
#include "orbit/observer.h"
#include "orbit/propagator.h"
#include "platform/tv/object.h"
#include "store/published.h"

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
  // The published set the elements came from, when they came from one; not
  // part of the record (msats.ext keeps it). See Published().
  std::optional<TCompanion> companion;
  // Why the last computed state is no use; not part of the record.
  TOrbitFault Fault = TOrbitFault::None;

  TSatellite() = default;
  TSatellite(const TSatElements& e, double freq1, double freq2, bool active);
  // A copy keeps the companion (its elements decide whether it still
  // belongs) and makes its own propagator.
  TSatellite(const TSatellite& other);
  TSatellite& operator=(const TSatellite& other);

  virtual void Store(tv::TStream& s) const;
  virtual void Select() { Active = 1; }
  virtual void Deselect() { Active = 0; }

  // Reads the 215 record bytes. Values no record can hold (NaN, infinities,
  // absurd magnitudes, an eccentricity outside [0, 1), a mean motion not
  // above 0) are replaced by the new-satellite defaults, and text lengths
  // beyond their fields are cut, so a damaged file cannot feed the
  // propagation garbage.
  static TSatellite* Build(tv::TStream& s);

  // Propagates to day number t with the model in force (OrbitModels) and
  // keeps the result as State; StateValid and Fault tell whether it is of
  // use. The element block of that time goes to block when given.
  TOrbitFault ComputeState(double t, TSatElements* block = nullptr);
  // The propagator of the elements under the model in force: made once,
  // made again when the elements, the companion or the model change.
  TPropagator& Propagator() const;
  // A new propagator of its own (for the scan's threads).
  std::unique_ptr<TPropagator> MakePropagator() const;
  // The published set, while it belongs to the elements; null otherwise.
  const TPublishedSet* Published() const;
  // Copies State when it holds a computed state.
  bool GetState(TSatState& state) const;
  // Footprint of the last computed state.
  void Footprint(TFootprint& points) const;

private:
  mutable std::unique_ptr<TPropagator> propagator_;
  mutable TOrbitModel propagatorModel_ = TOrbitModel::Classic;
  mutable std::optional<double> propagatorBstar_;  // the drag term it was made with
};

// Applies the rules of Build to a record; true when something was replaced.
bool SanitizeSatellite(TSatellite& sat);
// The same for the elements and frequencies alone (what a record of a
// satellite never shown or tracked holds beyond its zeros).
bool SanitizeRecordValues(TSatElements& e, double& freq1, double& freq2);
