/*
 * Defines the shared write permission flag, true until other code clears it.
 */
#include "store/folderwrites.h"

bool FolderWritesAllowed = true;
