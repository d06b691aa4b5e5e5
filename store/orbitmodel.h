#pragma once

#include <string>

#include "orbit/propagator.h"

// The orbit model in force for every view: the one factory the satellites,
// the text tracker, the scan and the track screen get their propagators from.
// The choice is kept in orbwatch.ini as ORBITMODEL = CLASSIC or SGP4; with
// nothing stored the classic model runs.
extern TPropagatorFactory OrbitModels;

inline constexpr const char* kOrbitModelKey = "ORBITMODEL";

// The value orbwatch.ini stores for a model, and back (case aside); an
// unknown value reads as the classic model.
const char* OrbitModelValue(TOrbitModel model);
TOrbitModel OrbitModelFromValue(const std::string& value);

// Sets OrbitModels from the settings (ReadExtSettings first), and stores its
// model in them.
void ApplyStoredOrbitModel();
void StoreOrbitModel(TOrbitModel model);
