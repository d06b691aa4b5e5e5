#pragma once

// What the shared UI folder offers both programs.
#include "common/browsebutton.h"
#include "common/colorfield.h"
#include "common/commands.h"
#include "common/dospaths.h"
#include "common/dynamictext.h"
#include "common/filenameline.h"
#include "common/filenames.h"
#include "common/filterline.h"
#include "common/guard.h"
#include "common/messagebox.h"
#include "common/numberlines.h"
#include "common/pathline.h"
#include "common/searchlistbox.h"
#include "common/selectpath.h"
#include "common/statustext.h"
#include "common/statuswindow.h"
#include "platform/tv/keyboard.h"

// The test for Esc between the steps of long jobs is the framework's.
using tv::EscPressed;
