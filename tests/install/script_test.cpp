// Reading install.cfg and splitting its lines.
#include <gtest/gtest.h>

#include "install/filecopy.h"
#include "install/script.h"
#include "install/state.h"
#include "install/steps.h"
#include "install_fixture.h"

namespace {

using installtest::TScratchDrives;

TEST(ScriptLines, CommandLinesSplitIntoCommandAndTwoArguments) {
  struct TCase {
    const char* line;
    const char* command;
    const char* first;
    const char* second;
  };
  // The first two characters, upper-cased, are the command and the third is dropped whatever it
  // is. The first argument ends at a blank; the second is the rest of the line with its inner
  // blanks, as in Disk 2. A missing argument is an empty string, not a failure.
  const TCase cases[] = {
      {"cp  prog.exe", "CP", "prog.exe", ""},
      {"AP notes.txt   README.TXT", "AP", "notes.txt", "README.TXT"},
      {"ID prog.exe Disk 2", "ID", "prog.exe", "Disk 2"},
      {"SP 1.5", "SP", "1.5", ""},
      {"EP:OWTPROG.EXE", "EP", "OWTPROG.EXE", ""},  // the separator is any character
      {"CP", "CP", "", ""},
      {"X", "X", "", ""},
      {"RP    ", "RP", "", ""},
      {"PROGRAM=C:\\OWT", "PR", "GRAM=C:\\OWT", ""},  // "O" is the separator
  };
  for (const TCase& c : cases) {
    TScriptCommand cmd;
    ASSERT_TRUE(ParseCommandLine(c.line, cmd)) << c.line;
    EXPECT_EQ(cmd.command, c.command) << c.line;
    EXPECT_EQ(cmd.first, c.first) << c.line;
    EXPECT_EQ(cmd.second, c.second) << c.line;
  }
  TScriptCommand cmd;
  EXPECT_FALSE(ParseCommandLine("", cmd));
  EXPECT_FALSE(ParseCommandLine("# CP PROG.EXE", cmd));
}

TEST(ScriptLines, PathLinesSetTheirPartsPathInOrder) {
  TInstallState state;
  // Keys match in any case, with or without blanks round the sign, and values are upper-cased.
  // Only the first = splits, so data=D:\x=y keeps its second one, and a later PROGRAM line
  // replaces the earlier.
  state.script.lines = {"program = c:\\orb watch", "# DATA=C:\\NOT", "data=D:\\x=y", "DOC = e:\\docs",
                        "GRAPHICS=F:\\G", "PROGRAM=C:\\LATER", "CP PROG.EXE"};
  ApplyPathLines(state);
  EXPECT_EQ(state.Path(TPart::Program), "C:\\LATER");
  EXPECT_EQ(state.Path(TPart::Data), "D:\\X=Y");
  EXPECT_EQ(state.Path(TPart::Documentation), "E:\\DOCS");
  EXPECT_EQ(state.Path(TPart::Graphics), "");  // no key sets it
}

TEST(ScriptFile, OnlyTheFirst100LinesOf255CharactersAreRead) {
  TScratchDrives drives;
  std::string text;
  for (int i = 1; i <= 150; ++i) text += "CP FILE" + std::to_string(i) + "\r\n";
  // Goes in at the front and makes 151 lines. Of its 303 characters 255 stay, and the cut tail
  // must not turn up as a line of its own: CP FILE1 comes next and CP FILE99 is the hundredth.
  text.replace(0, 0, "RP " + std::string(300, 'x') + "\n");
  TScratchDrives::Write(drives.source / "INSTALL.CFG", text);
  TInstallScript script;
  // The file was written as INSTALL.CFG, so the lookup has to ignore case.
  ASSERT_EQ(ReadScript("A:\\install.cfg", script), 0);
  ASSERT_EQ(script.lines.size(), 100u);
  EXPECT_EQ(script.lines[0], "RP " + std::string(252, 'x'));
  EXPECT_EQ(script.lines[1], "CP FILE1");
  EXPECT_EQ(script.lines[99], "CP FILE99");
}

TEST(ScriptFile, AMissingScriptIsAFailure) {
  TScratchDrives drives;
  TInstallScript script;
  EXPECT_EQ(ReadScript("A:\\install.cfg", script), 2);
  EXPECT_TRUE(script.lines.empty());
}

TEST(SpaceCheck, MegabytesAndTheFreeSpaceText) {
  struct TCase {
    const char* written;
    long long bytes;
  };
  // A megabyte is 1000000 bytes, rounded to the nearest byte: 0.0000006 is 0.6 byte and gives 1.
  // Text that is not wholly a plain decimal number counts as 0, so 2MB does not pass for 2.
  const TCase cases[] = {{"2", 2000000},        {"1.5", 1500000}, {"0.0000004", 0},
                         {"0.0000006", 1},      {"-1", -1000000}, {"1e1", 10000000},
                         {"abc", 0},            {"2MB", 0},       {"", 0},
                         {"0x10", 0},           {"inf", 0}};
  for (const TCase& c : cases) EXPECT_EQ(RequiredBytes(c.written), c.bytes) << c.written;
  EXPECT_EQ(FreeMegabytesText(1500000), " 1.5");
  EXPECT_EQ(FreeMegabytesText(0), " 0.0");
  EXPECT_EQ(FreeMegabytesText(1234560000), "1234.6");
}

TEST(ScriptNames, ANameMustStayInsideItsFolder) {
  struct TCase {
    const char* name;
    int code;
  };
  // Two dots are refused as a whole path component, after either slash, but not inside a name such
  // as a..b. An empty name has a code of its own.
  const TCase cases[] = {{"PROG.EXE", 0},    {"SUB\\FILE.TXT", 0}, {"a..b", 0},       {"", 2},
                         {"..\\X", 3},       {"SUB\\..\\..\\X", 3}, {"..", 3},         {"C:X", 3},
                         {"\\ETC\\PASSWD", 3}, {"/etc/passwd", 3},   {"SUB/../../X", 3}};
  for (const TCase& c : cases) EXPECT_EQ(CheckScriptName(c.name), c.code) << c.name;
  EXPECT_EQ(JoinPath("A:", "X"), "A:\\X");
  EXPECT_EQ(JoinPath("A:\\", "X"), "A:\\X");
  EXPECT_EQ(JoinPath("C:\\OWT3", "X"), "C:\\OWT3\\X");
}

}  // namespace
