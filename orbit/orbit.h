#pragma once

// The orbit folder: time base, propagation behind one interface, observer geometry.
#include "orbit/elements.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "orbit/propagate.h"
#include "orbit/propagator.h"
#include "orbit/timebase.h"
#include "orbit/vector.h"
