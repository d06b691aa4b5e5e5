#pragma once

// The store folder: satellite and site records and databases, the
// parameter record and parameter files, the system settings.
#include "store/memory.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/satellite.h"
#include "store/settings.h"
#include "store/site.h"
#include "store/sitedb.h"
