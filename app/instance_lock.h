#pragma once

#include <string>

// Keeps a second copy of the program in the same working directory from
// overwriting the first one's databases at exit. The lock is on the
// directory that holds msats.dat rather than on the file itself: saves
// replace msats.dat by renaming a new file over it, and a lock on the old
// file would not cover the new one. Advisory only; released when the
// program ends, however it ends.
class TInstanceLock {
public:
  TInstanceLock() = default;
  ~TInstanceLock();
  TInstanceLock(const TInstanceLock&) = delete;
  TInstanceLock& operator=(const TInstanceLock&) = delete;

  // True when this copy now holds the lock on `directory`; false when another
  // copy holds it. A directory that cannot be opened counts as not held by
  // anyone else (there is nothing to protect then).
  bool Acquire(const std::string& directory);
  void Release();
  bool Held() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};
