/*
 * Keeps the orbit models in one constant table and finds a row by scanning for its id.
 */
#include "orbit/orbitmodels.h"

#include "orbit/propagators.h"

namespace {

// Drops the terms argument, which the classic model does not take, to fit the table's maker
// signature.
std::unique_ptr<TPropagator> MakeClassic(const TSatElements& elements, const TMeanSetTerms*) {
  return MakeClassicPropagator(elements);
}

constexpr TOrbitModelRow kRows[] = {
    {TOrbitModel::Classic, "CLASSIC", nullptr, "~C~lassic", "", "classic", &MakeClassic},
    {TOrbitModel::Sgp4, "SGP4", "SGP4/SDP4", "~S~GP4/SDP4", "Model: SGP4/SDP4", "sgp4", &MakeSgp4Propagator},
};

}  // namespace

std::span<const TOrbitModelRow> OrbitModelRows() { return kRows; }

const TOrbitModelRow& OrbitModelRowOf(TOrbitModel model) {
  for (const TOrbitModelRow& row : kRows)
    if (row.id == model) return row;
  return kRows[0];
}
