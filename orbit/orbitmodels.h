#pragma once

#include <memory>
#include <span>

#include "orbit/propagator.h"

// One row for each orbit model: what the settings store, what the Orbit
// Model dialog and the track status line show, what the command line takes,
// and the model's maker. The dialog, the settings, the status line, the
// command line and the factory all read these rows; a new model is a new
// TOrbitModel value, its row and its maker.
struct TOrbitModelRow {
  TOrbitModel id;
  const char* iniValue;  // orbwatch.ini ORBITMODEL value
  const char* iniAlias;  // another value read as this model, or nullptr
  const char* label;     // the dialog's radio button
  const char* status;    // the track status line's entry ("" shows nothing)
  const char* cliName;   // owt3 --model
  std::unique_ptr<TPropagator> (*make)(const TSatElements& elements, const TMeanSetTerms* terms);
};

// The rows in the dialog's order; the first is the model with nothing chosen.
std::span<const TOrbitModelRow> OrbitModelRows();
// The row of a model (the first row for a value that has none).
const TOrbitModelRow& OrbitModelRowOf(TOrbitModel model);
