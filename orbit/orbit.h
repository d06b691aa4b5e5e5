#pragma once

// The orbit folder: time base and PC clock, propagation, observer geometry.
#include "orbit/clock.h"
#include "orbit/elements.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "orbit/propagator.h"
#include "orbit/timebase.h"
#include "orbit/vector.h"
