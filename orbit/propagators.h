#pragma once

#include <memory>

#include "orbit/propagator.h"

// The models' own makers, for the factory only: callers go through
// TPropagatorFactory and never name a model.
std::unique_ptr<TPropagator> MakeClassicPropagator(const TSatElements& elements);
std::unique_ptr<TPropagator> MakeSgp4Propagator(const TSatElements& elements, const TMeanSetTerms* terms);

// The Earth-fixed unit normal of the orbit plane of inclination sin/cos I
// and node angle node (inertial), turned as the models turn positions.
TVector OrbitNormal(double sinI, double cosI, double node, const TEarthTurn& turn);
