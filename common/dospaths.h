#pragma once
#include <string_view>

// File and folder operations of the file and path lines on DOS paths. They
// report through results, never exceptions: a missing drive or a folder the
// user may not read is a path that is not there.

// 0 when the folder's entries can be listed, else the DOS code (3, 5, 15).
int DirectoryReadable(std::string_view dosPath);

// Makes every missing folder of the path, top level first. Refuses a path
// more than ten folders below its root. True when the whole path is a
// folder afterwards; levels made before a failure are left in place.
bool CreatePath(std::string_view path);
