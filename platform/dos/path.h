#pragma once

#include <string>

namespace dos {

// DOS paths on a Linux file system. "\" and "/" both separate components;
// a drive letter maps through the drive table: A: is the program's own
// directory, C: the home directory, any letter X: the directory named by the
// environment variable OWT_DRIVE_X (which also overrides A: and C:), and Z:
// the file system root unless OWT_DRIVE_Z says otherwise. Components are
// matched case-insensitively against existing names; names that do not exist
// yet are kept as given, so new files get the name the program chose.

// Host directory of a drive letter ('A'..'Z', either case); empty when the
// drive is not mapped.
std::string DriveRoot(char letter);

// Resolves a DOS path to a host path. Returns 0, or 15 (invalid drive) when
// the path names an unmapped drive, or 3 for an empty path.
int ResolvePath(const std::string& dosPath, std::string& hostPath);

// ResolvePath without the code: an empty string when the path cannot resolve.
std::string HostPath(const std::string& dosPath);

// The DOS form of a host path ("C:\OWT\MSATS.DAT" style, host case kept):
// the drive whose root is the longest prefix of the path.
std::string DosPathOf(const std::string& hostPath);

// Current drive as a letter 'A'..'Z': the drive holding the current directory.
char CurrentDrive();

// Current directory of a drive: 0 = current drive, 1 = A:, 2 = B:, ...
// Gives "C:\OWT" (no trailing "\" except at the root "C:\"). Drives other
// than the current one report their root. Returns 0 or 15.
int GetDir(int drive, std::string& dir);

int ChDir(const std::string& dosPath);
int MkDir(const std::string& dosPath);
int RmDir(const std::string& dosPath);

// The program's own executable, as a host path and in DOS form.
std::string ProgramHostPath();
std::string ProgramPath();

// "\" and "/" both separate the parts of a DOS path.
bool IsSeparator(char c);
// True when the path starts with a drive letter and ":".
bool HasDrive(const std::string& path);

// Splits a DOS path at its last separator: "C:\OWT\A.DAT" -> "C:\OWT\" and
// "A.DAT"; a bare drive "C:" stays with the directory part.
void SplitPath(const std::string& dosPath, std::string& dir, std::string& name);

// True when writing the host path `inside` (absolute and below the host
// folder `folder`, or relative to it) stays in that folder: every folder on the way that exists is followed
// through its links, and none may lead out. The last component is not
// followed (a file is replaced by a rename, never written through), and
// folders that do not exist yet will be made inside.
bool StaysInside(const std::string& folder, const std::string& inside);

}  // namespace dos
