/*
 * Checks the text functions for DOS file names: splitting, reserved names, faults and their
 * messages, folder levels and trailing backslashes. No disk is needed, because CheckFileName asks
 * a callable whether a directory exists and the test answers from a fixed set.
 */
#include "common/filenames.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The directory keeps its separator or drive colon, so directory and name together give back the
// text. The extension starts at the last dot of the name: "a.b.c" has ".c".
TEST(FileNameParts, SplitAtTheLastSeparatorOrDrive) {
  struct Case {
    const char* text;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"C:\\OWT\\TLE.TXT", "C:\\OWT\\", "TLE.TXT", ".TXT"},
      {"C:TLE", "C:", "TLE", ""},
      {"maps/world.smw", "maps/", "world.smw", ".smw"},
      {"a.b.c", "", "a.b.c", ".c"},
      {"C:\\DATA\\", "C:\\DATA\\", "", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryPart(c.text), c.dir) << c.text;
    EXPECT_EQ(NamePart(c.text), c.name) << c.text;
    EXPECT_EQ(ExtensionPart(c.text), c.ext) << c.text;
  }
}

// Case does not matter. A device name is reserved as the whole name but not with an extension or
// as a folder, so CON.TXT and C:\CON\a.txt are free.
TEST(ReservedFileName, ExtensionsAndWholeNames) {
  struct Case {
    const char* name;
    bool reserved;
  } cases[] = {
      {"OUT.EXE", true},     {"out.exe", true},        {"C:\\TMP\\COLORS.DEF", true},
      {"CON", true},         {"con", true},            {"CON.TXT", false},
      {"OWTSYS.INI", true},  {"x.$$$", true},          {"prog.Bat", true},
      {"clock$", true},      {"lpt4", false},          {"pass.txt", false},
      {"C:\\CON\\a.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsReservedFileName(c.name), c.reserved) << c.name;
}

TEST(CheckFileName, FirstFaultInOrder) {
  const std::set<std::string> dirs = {"C:\\DATA\\", "C:\\MY DIR\\", "C:"};
  auto exists = [&](const std::string& d) { return dirs.count(d) > 0; };
  struct Case {
    const char* text;
    TFileNameFault fault;
  } cases[] = {
      {"tle.txt", TFileNameFault::None},
      {"C:\\DATA\\tle.txt", TFileNameFault::None},
      {"C:tle.txt", TFileNameFault::None},
      {"C:\\NOWHERE\\X.TXT", TFileNameFault::NoDirectory},
      {"D:X.TXT", TFileNameFault::NoDirectory},
      {"my file.txt", TFileNameFault::InvalidName},
      {"a;b.txt", TFileNameFault::InvalidName},
      {"C:\\MY DIR\\x.txt", TFileNameFault::InvalidName},
      {"*.TXT", TFileNameFault::InvalidName},
      {"a\tb", TFileNameFault::InvalidName},
      {"C:\\DATA\\a:b", TFileNameFault::InvalidName},
      {"a:b", TFileNameFault::NoDirectory},  // drive A: is not known here
      {"C:\\DATA\\", TFileNameFault::NoName},
      {"", TFileNameFault::NoName},
      {"OUT.EXE", TFileNameFault::Reserved},
      {"C:\\DATA\\COLORS.DEF", TFileNameFault::Reserved},
      {"CON.TXT", TFileNameFault::None},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckFileName(c.text, exists), c.fault) << c.text;
}

TEST(CheckFileName, MessagesAndHelpContexts) {
  EXPECT_EQ(FileNameFaultMessage(TFileNameFault::NoDirectory, "x"),
            "\x03The directory you entered does not exist!");
  // In Turbo Vision text \x03 centres a line, so it is repeated after each \r.
  EXPECT_EQ(FileNameFaultMessage(TFileNameFault::Reserved, "OUT.EXE"),
            "\x03Sorry...\r\x03\"OUT.EXE\"\r\x03is used by this program or by DOS.\r"
            "\x03Please enter/select another filename.");
  EXPECT_EQ(FileNameFaultHelpCtx(TFileNameFault::InvalidName), 27);
  EXPECT_EQ(FileNameFaultHelpCtx(TFileNameFault::NoName), 76);
}

// Parents come before children, the order needed to create them. The root is no level, and a
// trailing or doubled backslash adds none.
TEST(FolderLevels, TopLevelFirst) {
  using V = std::vector<std::string>;
  EXPECT_EQ(FolderLevels("C:\\A\\B\\C"), (V{"C:\\A", "C:\\A\\B", "C:\\A\\B\\C"}));
  EXPECT_EQ(FolderLevels("C:\\A\\B\\"), (V{"C:\\A", "C:\\A\\B"}));
  EXPECT_EQ(FolderLevels("C:\\A\\\\B"), (V{"C:\\A", "C:\\A\\\\B"}));
  EXPECT_EQ(FolderLevels("C:\\"), V{});
}

TEST(TrailingSlash, KeptOnlyOnARoot) {
  EXPECT_EQ(WithoutTrailingSlash("C:\\"), "C:\\");
  EXPECT_EQ(WithoutTrailingSlash("C:\\OWT\\"), "C:\\OWT");
  EXPECT_EQ(WithoutTrailingSlash("C:\\OWT"), "C:\\OWT");
}

}  // namespace
