#pragma once

// The installer: the script, its paths and parts, the path dialogs, the
// steps of the script's commands, the procedure and the application.
#include "install/filecopy.h"
#include "install/installapp.h"
#include "install/pathdialogs.h"
#include "install/procedure.h"
#include "install/script.h"
#include "install/state.h"
#include "install/steps.h"
#include "install/system.h"
#include "install/userfiles.h"
