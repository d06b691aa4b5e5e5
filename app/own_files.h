#pragma once

#include <string>

// The files the program itself keeps in its working folder and beside its
// executable: no parameter file may take one of their names, or every exit
// would write parameter lines over it.
bool IsProgramFile(const std::string& dosPath);

// The file names whose save temporaries the program may clear away at
// start (its own files and parameter files); `name` as found on disk.
bool IsSavedByProgram(const std::string& name);
