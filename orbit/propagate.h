#pragma once

#include "orbit/elements.h"
#include "orbit/vector.h"

// Two-body propagation with linear decay of the mean motion and the secular
// drift of node and perigee from the Earth's oblateness.

inline constexpr double kMu = 398603.448;                 // km^3/s^2
inline constexpr double kSemiMajorFactor = 7.5369793e13;  // a^3 n^2, n in rev/day
inline constexpr double kDriftEarthRadius = 6378.145;     // km
inline constexpr double kDriftDegPerDay = 9.95;
inline constexpr double kKeplerTolerance = 1e-8;          // rad
// Newton steps before SolveKepler gives up refining (eccentricities near 1);
// ordinary orbits converge in a handful.
inline constexpr int kKeplerMaxSteps = 50;

TVector InertialToFixed(const TVector& v, double t);
TVector FixedToInertial(const TVector& v, double t);

// A copy of the elements advanced to day number t.
TSatElements UpdateElements(double t, const TSatElements& source);
// The state of advanced elements at their epoch, without Heading.
TSatState SolveKepler(const TSatElements& advanced);
// Fills Heading from Pos and Vel.
void ComputeHeading(TSatState& state);

// The state of elements at day number t, and the advanced elements. Valid
// elements have MeanMotion > 0 and 0 <= Eccentricity < 1. Allocates nothing.
void ComputeState(const TSatElements& elements, double t, TSatState& state, TSatElements& advanced);
