/*
 * Holds one program-wide flag, which is true until something clears it.
 */
#include "dialogs/database_writes.h"

bool DatabaseWritesAllowed = true;
