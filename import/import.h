#pragma once

// The import folder: element sets and sites read from outside files and
// merged into the master lists. The runs need no screen; the import
// commands wrap them in their dialogs and status windows.
#include "import/amsat.h"
#include "import/importrun.h"
#include "import/ommfile.h"
#include "import/oldfiles.h"
#include "import/sitefile.h"
#include "import/twoline.h"
