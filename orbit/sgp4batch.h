#pragma once

#include <cstddef>

#include "orbit/sgp4.h"
#include "orbit/stepblock.h"
#include "orbit/vector.h"

// SGP4/SDP4 at many times: four times of one satellite side by side, in the
// baseline build or in AVX2 where the processor has it (or the build named),
// and for PropagateTimes eight side by side in AVX-512 where it has that;
// near-earth and deep-space orbits each through a kernel of its own. Every
// lane has the bits TSgp4::Propagate gives at its time, errors included:
// the same operations in the same order, with the same sine, cosine and
// angle reduction, and the rare library calls (arc tangent, cube root, the
// remainder of huge angles) made lane by lane. The deep-space terms (the
// resonance integrator above all) run lane by lane too.

// Four lanes in and out. pos and vel are in km and km/s, by axis then lane;
// error[i] is Propagate's code for lane i, and the lane's pos and vel are
// left as they were where Propagate leaves them (codes 1 to 4 and 7).
struct TSgp4Four {
  double pos[3][kStepLanes];
  double vel[3][kStepLanes];
  int error[kStepLanes];
};

// The four times are minutes after the model's epoch.
void PropagateFour(const TSgp4& model, const double* minutes, TSgp4Four& out, TStepBuild build = TStepBuild::Best);

// True when the processor runs PropagateTimes's eight-lane AVX-512 build,
// which Best then takes (TStepBuild::Widest names it; PropagateFour takes
// AVX2 for it).
bool WidestSgp4Blocks();

// count times of one model: pos[i], vel[i] and errors[i] as Propagate(minutes[i])
// leaves them.
void PropagateTimes(const TSgp4& model, const double* minutes, std::size_t count, TVector* pos, TVector* vel,
                    int* errors, TStepBuild build = TStepBuild::Best);

// Many models at the same times: the results of model m at time i at
// m * timeCount + i.
void PropagateBatch(const TSgp4* models, std::size_t modelCount, const double* minutes, std::size_t timeCount,
                    TVector* pos, TVector* vel, int* errors, TStepBuild build = TStepBuild::Best);
