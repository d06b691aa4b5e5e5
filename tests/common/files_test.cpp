/*
 * Checks how file names and folder paths typed by the user are judged, selected and created, using
 * real files in a scratch folder that stands in for drive X:, while Q: stays undefined. The
 * fixture builds the folder and the application, and each test then calls the path functions
 * directly or drives an input line or dialog. Dialogs and message boxes hold the calling code
 * until they are answered, so a test queues its steps with Script first and then makes the call.
 * The steps read the screen, feed keys and leave what they saw in the test's locals for checking
 * afterwards.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/dospaths.h"
#include "common/filenameline.h"
#include "platform/dos/file.h"
#include "common/pathline.h"
#include "common/selectpath.h"
#include "platform/dos/path.h"
#include "platform/tv/dialog.h"
#include "platform/tv/keys.h"
#include "tests/support/scratch_dir.h"
#include "ui_fixture.h"

namespace {

namespace fs = std::filesystem;
using uitest::UiTest;

// A scratch folder as drive X:, made the current directory, holding
// mixed-case names and a sub-folder.
class FilesTest : public UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this test
    // the set-up would carry on with a half-built fixture.
    if (HasFatalFailure()) return;
    MakeApp();
    scratch.emplace("owt_files");
    root = scratch->Path();
    setenv("OWT_DRIVE_X", root.c_str(), 1);
    unsetenv("OWT_DRIVE_Q");
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before a test looks for them.
    for (const char* f : {"Tle.txt", "KEPS.TXT", "other.dat"}) std::ofstream(root / f) << "x";
    fs::create_directory(root / "SubDir");
    std::ofstream(root / "SubDir" / "inner.txt") << "x";
  }
  void TearDown() override {
    // The drive variable goes before the folder it points to, and both go before the base fixture
    // is taken down.
    unsetenv("OWT_DRIVE_X");
    scratch.reset();
    UiTest::TearDown();
  }
  // The text of the centred message box (rows of its static text).
  std::string BoxText() const {
    // Rows 10 to 13 are joined with "|" after each, so an expected text is found only if it lies
    // within one row of the box.
    std::string s;
    for (int y = 10; y <= 13; ++y) s += At(18, y, 45) + "|";
    return s;
  }
  // Runs a check with a message box script: each answer is given to the
  // box that comes up, and its text is kept.
  bool Check(tv::TView& line, const std::vector<std::uint16_t>& answers, std::vector<std::string>& shown) {
    std::vector<std::function<void()>> steps;
    // The key is copied into each step, but shown is held by reference; that works because the
    // steps run while Valid is executing and the caller's vector is still alive.
    for (auto a : answers)
      steps.push_back([this, a, &shown] {
        shown.push_back(BoxText());
        screen->FeedKey(a);
      });
    Script(steps);
    return line.Valid(tv::cmOK);
  }

  std::optional<owttest::TScratchDir> scratch;
  fs::path root;
};

TEST_F(FilesTest, FileNameLineChecksWhatWasTyped) {
  // A message is one fragment of the box text, so OUT.EXE and out.exe can check two different rows
  // for the same kind of refusal.
  struct Case {
    const char* text;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {"x:\\subdir\\new.txt", nullptr},
      {"X:new.txt", nullptr},
      {"CON.TXT", nullptr},
      {"tle.txt", nullptr},
      {"X:\\NOWHERE\\X.TXT", "The directory you entered does not exist!"},
      {"Q:\\A.TXT", "The directory you entered does not exist!"},
      {"X:\\Tle.txt\\A.TXT", "The directory you entered does not exist!"},
      {"my file.txt", "You have not entered a valid DOS filename!"},
      {"a;b.txt", "You have not entered a valid DOS filename!"},
      {"X:\\SubDir\\", "You did not enter a filename!"},
      {"OUT.EXE", "is used by this program or by DOS."},
      {"out.exe", "Please enter/select another filename."},
      {"X:\\SUBDIR\\COLORS.DEF", "\"X:\\SUBDIR\\COLORS.DEF\""},
  };
  for (const auto& c : cases) {
    auto* dialog = new tv::TDialog(tv::TRect(0, 0, 60, 10), "Import");
    auto* line = new TFileNameLine(tv::TRect(2, 2, 40, 3), 79);
    dialog->Insert(line);
    // A second input line gives the focus somewhere else to be, so finding it on the first line
    // after a refusal means something.
    dialog->Insert(new tv::TInputLine(tv::TRect(2, 4, 40, 5), 10));
    tv::TProgram::deskTop->Insert(dialog);
    line->SetText(c.text);
    std::vector<std::string> shown;
    // Enter is queued even for names that should be accepted; shown stays empty when no box comes
    // up, which is what the accepted cases require.
    bool ok = Check(*line, {tv::kbEnter}, shown);
    if (c.message == nullptr) {
      EXPECT_TRUE(ok) << c.text;
      EXPECT_TRUE(shown.empty()) << c.text << ": " << (shown.empty() ? "" : shown[0]);
    } else {
      EXPECT_FALSE(ok) << c.text;
      ASSERT_EQ(shown.size(), 1u) << c.text;
      EXPECT_NE(shown[0].find(c.message), std::string::npos) << c.text << ": " << shown[0];
      EXPECT_EQ(dialog->Current(), line) << c.text;  // the line takes the focus
    }
    delete dialog;
  }
}

TEST_F(FilesTest, SelectFileListsTheMatchingFilesOfTheCurrentDirectory) {
  std::string name = "tle.txt";
  // The flags start at the opposite of the expected values, so the test fails if the step never
  // runs.
  bool listed = false, other = true, title = false;
  Script({[&] {
    title = screen->Contains("Select File");
    listed = screen->Contains("TLE.TXT") && screen->Contains("KEPS.TXT");
    other = screen->Contains("OTHER.DAT");
    // Ctrl-Y empties the line first, otherwise the typed name would be mixed with the text already
    // there.
    screen->FeedKey(tv::kbCtrlY);
    screen->FeedText("keps.txt\r");
  }});
  std::uint16_t end = SelectFile(name);
  EXPECT_TRUE(title);
  EXPECT_TRUE(listed);
  EXPECT_FALSE(other);
  EXPECT_NE(end, tv::cmCancel);
  EXPECT_EQ(name.substr(0, 3), "X:\\");
  EXPECT_TRUE(dos::FileReadable(name)) << name;
  // The name was typed in lower case, yet the host path must carry the file's real case, KEPS.TXT.
  EXPECT_EQ(fs::path(dos::HostPath(name)).filename(), "KEPS.TXT");
}

TEST_F(FilesTest, DownInAFileNameLineOpensSelectFileAndCancelKeepsTheText) {
  auto* dialog = new tv::TDialog(tv::TRect(0, 0, 60, 10), "Import");
  auto* line = new TFileNameLine(tv::TRect(2, 2, 40, 3), 79);
  dialog->Insert(line);
  tv::TProgram::deskTop->Insert(dialog);
  line->SetText("other.dat");
  bool opened = false;
  Script({[&] {
    opened = screen->Contains("Select File") && screen->Contains("OTHER.DAT");
    screen->FeedKey(tv::kbEsc);
  }});
  tv::TEvent down = tv::TEvent::Key(tv::kbDown);
  dialog->HandleEvent(down);
  EXPECT_TRUE(opened);
  EXPECT_EQ(line->Text(), "other.dat");
}

TEST_F(FilesTest, PathLineOffersToCreateAMissingFolder) {
  // Eleven levels, X:\L1 to X:\L11, one more than can be created. The case below expects the
  // offer, then a failure box, and not even L1 left behind.
  std::string deep = "X:";
  for (int i = 1; i <= 11; ++i) deep += "\\L" + std::to_string(i);
  struct Case {
    std::string text;
    // When true, a missing folder brings up "Try again?" instead of the offer to create it; Enter
    // then makes Valid return true after that single box, n makes it false, and no folder is made
    // either way.
    bool mustExist;
    std::vector<std::uint16_t> answers;
    bool ok;
    std::vector<const char*> messages;
    const char* madeHost;  // folder that exists afterwards (relative to X:)
    const char* absentHost;
  } cases[] = {
      {"x:\\subdir", false, {}, true, {}, "SubDir", nullptr},
      {"X:\\NEW\\SUB", false, {tv::kbEnter}, true, {"X:\\NEW\\SUB does not exist.", "OK to create it now?"}, "NEW/SUB", nullptr},
      {"X:\\NOPE", false, {tv::KeyCodeOf('n')}, false, {"X:\\NOPE does not exist."}, nullptr, "NOPE"},
      {"X:\\ESC", false, {tv::kbEsc}, false, {"OK to create it now?"}, nullptr, "ESC"},
      {deep, false, {tv::kbEnter, tv::kbEnter}, false, {"OK to create it now?", "Could not create", "X:\\L1\\L2"}, nullptr, "L1"},
      {"Q:\\A", false, {tv::kbEnter, tv::kbEnter}, false, {"does not exist.", "Could not create Q:\\A"}, nullptr, nullptr},
      {"X:\\MISSING", true, {tv::kbEnter}, true, {"Something is wrong with X:\\MISSING", "Try again?"}, nullptr, "MISSING"},
      {"X:\\MISSING", true, {tv::KeyCodeOf('n')}, false, {"Try again?"}, nullptr, "MISSING"},
  };
  for (const auto& c : cases) {
    auto* dialog = new tv::TDialog(tv::TRect(0, 0, 60, 10), "Paths");
    auto* line = new TPathInputLine(tv::TRect(2, 2, 40, 3), 255, c.mustExist, 0);
    dialog->Insert(line);
    dialog->Insert(new tv::TInputLine(tv::TRect(2, 4, 40, 5), 10));
    tv::TProgram::deskTop->Insert(dialog);
    line->SetText(c.text);
    std::vector<std::string> shown;
    EXPECT_EQ(Check(*line, c.answers, shown), c.ok) << c.text;
    // Equal counts mean that every queued answer met a box: two for a creation that fails, none
    // for a folder that exists.
    ASSERT_EQ(shown.size(), c.answers.size()) << c.text;
    std::string all;
    for (const auto& s : shown) all += s;
    for (const char* m : c.messages) EXPECT_NE(all.find(m), std::string::npos) << c.text << ": " << all;
    if (c.madeHost) {
      EXPECT_TRUE(fs::is_directory(root / c.madeHost)) << c.text;
    }
    if (c.absentHost) {
      EXPECT_FALSE(fs::exists(root / c.absentHost)) << c.text;
    }
    delete dialog;
  }
}

TEST_F(FilesTest, CreatePathMakesEveryLevelUpToTen) {
  std::string ten = "X:", eleven;
  // This path has exactly ten levels and must succeed. The eleventh is tried only after the loop
  // has made the first ten, so its refusal comes from the depth and not from a missing parent.
  for (int i = 1; i <= 10; ++i) ten += "\\T" + std::to_string(i);
  eleven = ten + "\\T11";
  // The order of the cases matters: the first makes A\B\C, and the second must find A and B
  // through lower-case names and add only d. The explicit length 7 keeps the NUL inside the
  // string; without it the path would end at X:\N.
  struct Case {
    std::string path;
    bool ok;
  } cases[] = {
      {"X:\\A\\B\\C", true},  {"x:\\a\\b\\d\\", true}, {"X:\\SubDir", true},
      {ten, true},
      {"X:\\Tle.txt\\sub", false}, {"Q:\\A", false},     {std::string("X:\\N\0UL", 7), false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CreatePath(c.path), c.ok) << c.path;
  EXPECT_TRUE(fs::is_directory(root / "A" / "B" / "C"));
  EXPECT_TRUE(fs::is_directory(root / "A" / "B" / "d"));  // the existing A and B are found in any case
  EXPECT_FALSE(CreatePath(eleven));
  EXPECT_FALSE(fs::exists(root / "T1" / "T2" / "T3" / "T4" / "T5" / "T6" / "T7" / "T8" / "T9" / "T10" / "T11"));
}

TEST_F(FilesTest, FileReadableOnlyForFilesThatOpen) {
  EXPECT_TRUE(dos::FileReadable("TLE.TXT"));
  EXPECT_TRUE(dos::FileReadable("x:\\subdir\\INNER.TXT"));
  EXPECT_FALSE(dos::FileReadable("X:\\SubDir"));
  EXPECT_FALSE(dos::FileReadable("missing.txt"));
  EXPECT_FALSE(dos::FileReadable("Q:\\TLE.TXT"));
  // Length 9 covers the seven characters of Tle.txt, the NUL and the x, so the name must be
  // refused although the part before the NUL is an existing file.
  EXPECT_FALSE(dos::FileReadable(std::string("Tle.txt\0x", 9)));
  // Zero is the result for a folder that can be read; a plain file and an undefined drive give
  // different non-zero values.
  EXPECT_EQ(DirectoryReadable("X:\\SubDir"), 0);
  EXPECT_EQ(DirectoryReadable("X:\\Tle.txt"), 3);
  EXPECT_EQ(DirectoryReadable("Q:\\"), 15);
}

TEST_F(FilesTest, SelectPathCreatesATypedFolder) {
  std::string path = "x:\\subdir";
  std::string line, titleRow;
  bool tree = false, asked = false;
  Script({[&] {
            // The division drops the remainder, 5 / 2 = 2, so the title is on row 3 and the path
            // line, three rows below, on row 6.
            titleRow = screen->Row(1 + (23 - 18) / 2);
            line = At(20, 1 + (23 - 18) / 2 + 3, 27);
            tree = screen->Contains("SUBDIR");
            screen->FeedKey(tv::kbCtrlY);
            screen->FeedText("X:\\SubDir\\Fresh");
            screen->FeedKey(tv::kbAltS);
          },
          [&] {
            asked = BoxText().find("X:\\SubDir\\Fresh doesn't exist.") != std::string::npos &&
                    BoxText().find("OK to create it now?") != std::string::npos;
            screen->FeedKey(tv::kbEnter);
          }});
  EXPECT_EQ(SelectPath(path), tv::cmOK);
  EXPECT_NE(titleRow.find("Select Path"), std::string::npos) << titleRow;
  // The drive letter is shown in upper case while the rest of the path keeps the case it was
  // passed in.
  EXPECT_EQ(line.substr(0, 9), "X:\\subdir");
  EXPECT_TRUE(tree);
  EXPECT_TRUE(asked);
  EXPECT_EQ(path, "X:\\SubDir\\Fresh");
  EXPECT_TRUE(fs::is_directory(root / "SubDir" / "Fresh"));
}

TEST_F(FilesTest, SelectPathDropsSelectOnTheDriveListAndChdirShowsTheEntry) {
  std::string path = "X:\\SubDir";
  std::string afterChdir;
  bool stillOpen = false;
  // What a key does is read in the step after the one that fed it: the second step sees whether
  // Alt-S closed the dialog, the third sees the line after Alt-C.
  Script({[&] {
            screen->FeedKey(tv::kbAltT);  // to the tree
            screen->FeedKey(tv::kbHome);  // the drive-list entry
            screen->FeedKey(tv::kbAltS);
          },
          [&] {
            stillOpen = screen->Contains("Select Path");
            screen->FeedKey(tv::kbAltT);
            screen->FeedKey(tv::kbHome);
            screen->FeedKey(tv::kbDown);  // the root X:\ .
            screen->FeedKey(tv::kbAltC);
          },
          [&] {
            afterChdir = At(20, 1 + (23 - 18) / 2 + 3, 27);
            screen->FeedKey(tv::kbEsc);
          }});
  EXPECT_EQ(SelectPath(path), tv::cmCancel);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(afterChdir.substr(0, 4), "X:\\ ");
  EXPECT_EQ(path, "X:\\SubDir");
}

}  // namespace
