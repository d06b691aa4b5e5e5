/*
 * Checks the host services behind the DOS calls: memory and disk figures, environment lookup and
 * running programs. The figures are steered by environment variables, which the tests unset again.
 * For the exec calls the return value tells whether the program could be started, while code tells
 * how it ended; small shell commands report what they received through that code or a file.
 */
#include "platform/dos/system.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/dos/exec.h"
#include "platform/dos/doserror.h"
#include "tempdir.h"

namespace {

TEST(MemAvailTest, EnvironmentOverridesHostFigure) {
  unsetenv("OWT_MEMAVAIL");
  EXPECT_GT(dos::MemAvail(), 30000);
  setenv("OWT_MEMAVAIL", "29999", 1);
  EXPECT_EQ(dos::MemAvail(), 29999);
  setenv("OWT_MEMAVAIL", "-5", 1);
  // A negative override is raised to 0.
  EXPECT_EQ(dos::MemAvail(), 0);
  unsetenv("OWT_MEMAVAIL");
}

TEST(DiskFreeTest, MappedAndUnmappedDrives) {
  setenv("OWT_DRIVE_D", "/tmp", 1);
  EXPECT_GT(dos::DiskFree(4), 0);
  EXPECT_GE(dos::DiskSize(4), dos::DiskFree(4));
  unsetenv("OWT_DRIVE_D");
  unsetenv("OWT_DRIVE_Q");
  EXPECT_EQ(dos::DiskFree(17), -1);
  // Number 27 lies past Z, which is 26, and gets the same -1 as an unmapped drive.
  EXPECT_EQ(dos::DiskFree(27), -1);
}

TEST(EnvTest, ReadsVariables) {
  setenv("OWT_TEST_VAR", "value", 1);
  EXPECT_EQ(dos::GetEnv("OWT_TEST_VAR"), "value");
  unsetenv("OWT_TEST_VAR");
  EXPECT_EQ(dos::GetEnv("OWT_TEST_VAR"), "");
}

using ExecTest = TempDirTest;

TEST_F(ExecTest, RunsProgramWithArgumentsAndInput) {
  int code = -1;
  ASSERT_EQ(dos::Exec("sh", {"-c", "exit 3"}, nullptr, code), dos::kOk);
  EXPECT_EQ(code, 3);
  // Arguments arrive as given, without a shell splitting them.
  ASSERT_EQ(dos::Exec("/bin/sh", {"-c", "[ \"$1\" = 'two words' ] && exit 4", "sh", "two words"}, nullptr, code),
            dos::kOk);
  // Differs from the 3 before it, so a value left over from the previous call would fail.
  EXPECT_EQ(code, 4);
  std::string input = "hello\n";
  ASSERT_EQ(dos::Exec("sh", {"-c", "read x; [ \"$x\" = hello ] && exit 7"}, &input, code), dos::kOk);
  EXPECT_EQ(code, 7);
  ASSERT_EQ(dos::Exec("sh", {"-c", "cat > got.txt"}, &input, code), dos::kOk);
  EXPECT_EQ(ReadHost("got.txt"), input);
  // A signal's end is no exit code the program could give itself.
  ASSERT_EQ(dos::Exec("sh", {"-c", "kill -XFSZ $$"}, nullptr, code), dos::kOk);
  EXPECT_EQ(code, dos::kExitBySignal + SIGXFSZ);
  EXPECT_TRUE(dos::EndedBySignal(code));
  // On Linux SIGXFSZ is 25 and a shell reports such an end as 128 + 25 = 153, so a program's own
  // exit 153 is the value most easily taken for the signal.
  ASSERT_EQ(dos::Exec("sh", {"-c", "exit 153"}, nullptr, code), dos::kOk);
  EXPECT_FALSE(dos::EndedBySignal(code));
}

TEST_F(ExecTest, MissingProgramIsNotFound) {
  int code = -1;
  EXPECT_EQ(dos::Exec("no-such-program-here", {}, nullptr, code), dos::kFileNotFound);
  EXPECT_EQ(dos::Exec(".\\NOPROG.EXE", {}, nullptr, code), dos::kFileNotFound);
  WriteHost("notexec", "x");
  // The file is there but cannot be run, which is told apart from a missing one.
  EXPECT_EQ(dos::Exec(".\\notexec", {}, nullptr, code), dos::kAccessDenied);
}

TEST_F(ExecTest, HostCommandTakesItsInputFromADescriptorAndItsPathAsItStands) {
  WriteHost("job.txt", "skip:the job");
  int fd = open("job.txt", O_RDONLY);
  ASSERT_GE(fd, 0);
  // Offset 5 is just past "skip:", so the command must read from the descriptor's current position
  // and not from the start.
  ASSERT_EQ(lseek(fd, 5, SEEK_SET), 5);
  int code = -1;
  // The output is thrown away; what the command writes itself stays.
  ASSERT_EQ(dos::ExecHost({"sh", "-c", "echo chatter; cat > got.txt; exit 6"}, fd, code, dos::TExecOutput::kDiscard),
            dos::kOk);
  EXPECT_EQ(code, 6);
  EXPECT_EQ(ReadHost("got.txt"), "the job");
  close(fd);
  // A host path runs as it stands; a missing program is not found.
  ASSERT_EQ(dos::ExecHost({"/bin/sh", "-c", "exit 2"}, -1, code, dos::TExecOutput::kDiscard), dos::kOk);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(dos::ExecHost({"/nonexistent/lp"}, -1, code, dos::TExecOutput::kDiscard), dos::kFileNotFound);
  EXPECT_EQ(dos::ExecHost({"no-such-program-here"}, -1, code, dos::TExecOutput::kDiscard), dos::kFileNotFound);
  EXPECT_EQ(dos::ExecHost({}, -1, code, dos::TExecOutput::kDiscard), dos::kFileNotFound);
}

}  // namespace
