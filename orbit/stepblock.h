#pragma once

#include "orbit/elements.h"
#include "orbit/placeframe.h"
#include "orbit/vector.h"

// Four scan steps of the classic model at once, and a site's test of four
// positions, in plain memory across the choice of instruction set: the
// baseline code, or AVX2 code where the processor has it, both giving every
// lane the bits of the one-step path. Internal to orbit.

inline constexpr int kStepLanes = 4;

struct TStepBlockJob {
  double t[kStepLanes];
  // The satellite's epoch elements and drift rates.
  double epoch, meanMotion, decay, node, perigee, anomaly;
  double nodeRate, perigeeRate;
  double e, sinI, cosI, rootQ;
  // The ellipse's semi-major axis at each step's mean motion.
  double a[kStepLanes];
  // Each step's sidereal turn.
  double thetaS[kStepLanes], thetaC[kStepLanes];
};

struct TStepBlockOut {
  double meanMotion[kStepLanes];
  double pos[3][kStepLanes], fixed[3][kStepLanes];
  // For the velocity: the orbit plane's axes and the eccentric anomaly's
  // sine, cosine and 1 - e cos E.
  double P[3][kStepLanes], Q[3][kStepLanes];
  double sinE[kStepLanes], cosE[kStepLanes], D[kStepLanes];
  // BelowSurface's sum for the fixed position: below 1 inside the Earth.
  double ellipsoid[kStepLanes];
};

// Which build runs the blocks: the widest the processor has, or one by name
// (tests hold the two to the same bits).
// Widest: the SGP4/SDP4 batch's AVX-512 build, only where the processor
// has it; the other blocks take AVX2 for it.
enum class TStepBuild { Best, Baseline, Wide, Widest };

void LocateStepBlock(const TStepBlockJob& job, TStepBlockOut& out, TStepBuild build = TStepBuild::Best);

struct TSightSite {
  TPlaceFrame frame;
  TVector pos;
  double minElevation;
  double sinMinElevation;
};
// seen[i] for the position (x[i], y[i], z[i]).
void SeesStepBlock(const TSightSite& site, const double* x, const double* y, const double* z, bool* seen,
                   TStepBuild build = TStepBuild::Best);
// The same for the FixedPos of four states, read where they lie.
void SeesStepBlock(const TSightSite& site, const TSatState* states, bool* seen, TStepBuild build = TStepBuild::Best);

// True when the processor runs the wide build.
bool WideStepBlocks();
