/*
 * Checks that a folder taken with TInstanceLock is refused to another process until it is
 * released, that locks on different folders do not disturb each other, and that a folder that does
 * not exist is not reported as in use. The rival holder is a forked child, which passes its result
 * back as an exit status.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/instance_lock.h"

namespace {

std::string TempDir(const char* tag) {
  // The process id keeps test runs going on at the same time apart.
  auto p = std::filesystem::temp_directory_path() / (std::string("owt_lock_") + tag + std::to_string(getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

TEST(InstanceLock, SecondCopyFindsTheDirectoryInUseUntilTheFirstEnds) {
  std::string dir = TempDir("a");
  TInstanceLock first;
  ASSERT_TRUE(first.Acquire(dir));
  EXPECT_TRUE(first.Held());

  // Another process is what a second copy of the program is.
  pid_t child = fork();
  // The child leaves through _exit, so it never runs on into the parent's checks or exit handlers.
  // Status 0 means it was refused, as it should be.
  if (child == 0) {
    TInstanceLock second;
    _exit(second.Acquire(dir) ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a second copy got the lock";

  first.Release();
  child = fork();
  if (child == 0) {
    TInstanceLock second;
    _exit(second.Acquire(dir) && second.Held() ? 0 : 1);
  }
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock was not given back";
  std::filesystem::remove_all(dir);
}

TEST(InstanceLock, OtherDirectoriesAreIndependent) {
  std::string a = TempDir("b"), b = TempDir("c");
  TInstanceLock la, lb;
  EXPECT_TRUE(la.Acquire(a));
  EXPECT_TRUE(lb.Acquire(b));
  EXPECT_TRUE(la.Held());
  EXPECT_TRUE(lb.Held());
  std::filesystem::remove_all(a);
  std::filesystem::remove_all(b);
}

TEST(InstanceLock, MissingDirectoryIsNotInUse) {
  TInstanceLock l;
  // True here means "go ahead", not "locked": Held() tells the two apart.
  EXPECT_TRUE(l.Acquire("/nonexistent/owt/dir"));
  EXPECT_FALSE(l.Held());
}

}  // namespace
