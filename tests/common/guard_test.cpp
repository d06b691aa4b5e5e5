/*
 * Runs GuardAllocation in a forked child with its standard output on a pipe, while the parent
 * collects the bytes and the exit status.
 */
#include "common/guard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

TEST(GuardAllocation, WritesTheDescriptionAndExitsWithZero) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    SetGuardCleanup([] {
      std::fputs("[cleanup]", stdout);
    });
    GuardAllocation("viewer in dgview");
  }
  // The parent's copy of the write end has to go, or read would wait forever instead of reporting
  // end of file.
  close(fds[1]);
  std::string out;
  char buf[256];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The cleanup gives the terminal back before the line is written.
  EXPECT_EQ(out, "[cleanup]Reallocation of existing variable: viewer in dgview\n");
}

}  // namespace
