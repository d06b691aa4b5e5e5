#pragma once

// DOS services on Linux: what the program asks of DOS, built on POSIX.
#include "platform/dos/cp437.h"
#include "platform/dos/doserror.h"
#include "platform/dos/exec.h"
#include "platform/dos/file.h"
#include "platform/dos/find.h"
#include "platform/dos/path.h"
#include "platform/dos/system.h"
#include "platform/dos/textfile.h"
