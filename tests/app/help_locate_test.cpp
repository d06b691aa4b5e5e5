/*
 * Tests the search for the help file against a made-up set of existing files, so the disk plays no
 * part. The current directory wins over the program's directory, and an empty result means that
 * nothing was found.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/help_locate.h"

namespace {

TEST(FindHelpFile, CurrentDirectoryFirstThenProgramDirectory) {
  struct {
    const char* program;
    std::set<std::string> files;
    const char* found;
  } cases[] = {
      {"/opt/owt/OWT3", {"OWT3.HLP", "/opt/owt/OWT3.HLP"}, "OWT3.HLP"},
      {"/opt/owt/OWT3", {"/opt/owt/OWT3.HLP"}, "/opt/owt/OWT3.HLP"},
      {"/opt/owt/OWT3", {}, ""},
      {"/opt/owt/OWT3", {"/opt/OWT3.HLP"}, ""},
      {"C:\\OWT\\OWT3.EXE", {"C:\\OWT/OWT3.HLP"}, "C:\\OWT/OWT3.HLP"},
      {"OWT3", {"OWT3.HLP"}, "OWT3.HLP"},
      {"/OWT3", {"/OWT3.HLP"}, "/OWT3.HLP"},
      {"", {".HLP"}, ""},
  };
  for (const auto& c : cases) {
    // The lambda answers for the disk.
    std::string got = FindHelpFile(c.program, [&](const std::string& f) { return c.files.count(f) > 0; });
    EXPECT_EQ(got, c.found) << c.program;
  }
}

}  // namespace
