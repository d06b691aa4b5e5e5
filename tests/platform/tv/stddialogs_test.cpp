/*
 * Runs the ready-made dialogs (message box, file and directory choice, colours, help) against a
 * simulated screen and checks their results. Keys are mostly queued before the dialog is executed,
 * which then consumes them in order until one closes it. What shows only while a dialog is open is
 * checked from an idle hook, guarded by a flag so that it acts once. The file tests use a real
 * scratch directory that is reached as drive X: through an environment variable.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/dos/path.h"
#include "platform/tv/chdirdialog.h"
#include "platform/tv/colordialog.h"
#include "platform/tv/filedialog.h"
#include "platform/tv/helpsource.h"
#include "platform/tv/helpview.h"
#include "platform/tv/msgbox.h"
#include "tests/platform/tv/tv_fixture.h"
#include "tests/support/scratch_dir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

class StdDialogsTest : public tvtest::TvTest {
protected:
  // A failed ASSERT in the base SetUp does not end this function, hence the question before the
  // application is made.
  void SetUp() override {
    tvtest::TvTest::SetUp();
    if (HasFatalFailure()) return;
    MakeApp();
  }
};

TEST_F(StdDialogsTest, MessageBoxLayoutAndResults) {
  struct Case {
    const char* what;
    uint16_t options;
    uint16_t key;
    uint16_t result;
  } cases[] = {
      {"Enter takes the first button", mfConfirmation | mfYesNoCancel, kbEnter, cmYes},
      {"Alt-N", mfConfirmation | mfYesNoCancel, kbAltN, cmNo},
      {"plain letter", mfConfirmation | mfYesNoCancel, KeyCodeOf('n'), cmNo},
      {"Esc cancels", mfWarning | mfOKButton, kbEsc, cmCancel},
      {"OK by Enter", mfError | mfOKButton, kbEnter, cmOK},
  };
  for (const Case& c : cases) {
    screen->OnIdle(nullptr);
    // The key is queued before the box exists, since MessageBox returns only after the box has
    // been answered. Esc gives cmCancel even for a box that has just an OK button.
    screen->FeedKey(c.key);
    EXPECT_EQ(MessageBox("Number must be from %D to %D.", {int64_t(70), int64_t(99)}, c.options), c.result) << c.what;
  }

  // A 50 by 9 box placed by the caller: text from column 3 of line 2,
  // buttons of 10 with 2 between, centred on line 6.
  TRect r(15, 7, 65, 16);
  bool checked = false;
  // The box is on the screen only during the call below, so its layout is checked from the hook,
  // which then closes it with Esc.
  screen->OnIdle([&] {
    if (checked) return;
    checked = true;
    // The rectangle is relative to the desktop. The rows need its origin added; the columns do
    // not, as it begins at column 0.
    int top = TProgram::deskTop->origin.y + 7;
    EXPECT_NE(screen->Row(top).find("Confirm"), std::string::npos);
    EXPECT_EQ(screen->Text(15 + 3, top + 2, 26), "Number must be from 70 to ");
    // Yes, No, Cancel: 3 * 10 + 2 * 2 = 34 wide, from (50 - 34) / 2 = 8.
    EXPECT_EQ(screen->Text(15 + 8, top + 6, 10), "   Yes   \xDC");
    // Each button is 10 wide with a gap of 2: 8 + 12 = 20 and 20 + 12 = 32. The tenth cell of a
    // button is its shadow, 0xDC.
    EXPECT_EQ(screen->Text(15 + 20, top + 6, 10), "   No    \xDC");
    EXPECT_EQ(screen->Text(15 + 32, top + 6, 10), " Cancel  \xDC");
    screen->FeedKey(kbEsc);
  });
  EXPECT_EQ(MessageBoxRect(r, "Number must be from %D to %D.", {int64_t(70), int64_t(99)},
                           mfConfirmation | mfYesNoCancel, 53),
            cmCancel);
  // Without this the test would pass even if the hook had never run and nothing had been compared.
  EXPECT_TRUE(checked);
  screen->OnIdle(nullptr);
  EXPECT_STREQ(MessageBoxTitle(mfInformation), "Information");
}

// A scratch directory reached as drive X:.
class DirFixture : public StdDialogsTest {
protected:
  void SetUp() override {
    StdDialogsTest::SetUp();
    if (HasFatalFailure()) return;
    scratch.emplace("tvdlg");
    root = scratch->Path();
    fs::create_directories(root / "Sub" / "Deeper");
    fs::create_directories(root / "alpha");
    // The names are in mixed case on purpose: the lists show them in capitals, and DOS paths find
    // them whatever the case.
    for (const char* f : {"Tle.txt", "b.TXT", "notes.doc", "Sub/inner.txt"}) std::ofstream(root / f) << "x";
    setenv("OWT_DRIVE_X", root.c_str(), 1);
  }
  // Undoes SetUp in reverse: the drive goes first, then the directory behind it, then the
  // application.
  void TearDown() override {
    unsetenv("OWT_DRIVE_X");
    scratch.reset();
    StdDialogsTest::TearDown();
  }
  // Optional, so that the directory is made in SetUp and given up in TearDown, not with the
  // fixture object.
  std::optional<owttest::TScratchDir> scratch;
  fs::path root;
};

TEST_F(DirFixture, FileDialogListsWildcardEntersDirectoriesAndGivesFullNames) {
  TFileDialog d("X:\\*.TXT", "Select File", "~F~ile", fdOpenButton, 100);
  std::vector<std::string> names;
  for (const auto& r : d.fileList->Records()) names.push_back(r.name);
  // The wildcard applies to files alone: NOTES.DOC is left out, yet both directories are listed,
  // after the files and with a backslash.
  EXPECT_EQ(names, (std::vector<std::string>{"B.TXT", "TLE.TXT", "ALPHA\\", "SUB\\"}));  // no ".." at a drive root
  d.fileList->ReadDirectory("X:\\SUB\\", "*.*");
  EXPECT_EQ(d.fileList->Records().front().name, "INNER.TXT");
  // Below the root the entry for the parent directory appears, again behind the files.
  EXPECT_EQ(d.fileList->Records()[1].name, "..\\");
  EXPECT_EQ(d.infoPane->pattern, "X:\\*.TXT");

  // A typed directory is entered; a typed name ends the dialog.
  screen->FeedText("sub");
  screen->FeedKey(kbEnter);
  screen->FeedText("inner.txt");
  screen->FeedKey(kbEnter);
  EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmFileOpen);
  // Typed names keep their case, while names read from the disk are shown in capitals.
  EXPECT_EQ(d.Directory(), "X:\\sub\\");
  char rec[80];
  d.GetData(rec);
  EXPECT_STREQ(rec, "X:\\sub\\inner.txt");
}

TEST_F(DirFixture, FileDialogTypedWildcardRelistsAndBadDirectoryIsRefused) {
  TFileDialog d("X:\\*.*", "Open file", "~N~ame", fdOpenButton, 100);
  EXPECT_EQ(d.fileList->Records().size(), 5u);  // three files, two directories
  screen->FeedText("*.doc");
  screen->FeedKey(kbEnter);
  // The refused directory leaves the dialog open with its former list and wildcard, which the
  // checks after ExecView rely on.
  screen->FeedText("X:\\NOWHERE\\A.TXT");
  screen->FeedKey(kbEnter);
  screen->FeedKey(kbEnter);  // closes the error box
  screen->FeedKey(kbEsc);
  EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmCancel);
  ASSERT_FALSE(d.fileList->Records().empty());
  EXPECT_EQ(d.fileList->Records()[0].name, "NOTES.DOC");
  EXPECT_EQ(d.WildCard(), "*.doc");
}

TEST_F(DirFixture, DirectoryTreeAndChdirDialog) {
  size_t current = 0;
  // The tree holds the drive entry, the path down to the given directory and that directory's own
  // children. ALPHA, a neighbour of SUB, is therefore missing. The second argument receives the
  // position of the given directory, here 2.
  auto tree = DirectoryTree("X:\\SUB", current);
  ASSERT_EQ(tree.size(), 4u);
  EXPECT_EQ(tree[0].text, "Drives");
  EXPECT_EQ(tree[0].dir, "");
  EXPECT_EQ(tree[1].text, "\xC0\xC4X:\\");
  EXPECT_EQ(tree[2].text, "  \xC0\xC4SUB");
  EXPECT_EQ(tree[2].dir, "X:\\SUB\\");
  // The literal is split because D and E are hexadecimal digits and would otherwise be read as
  // part of the escape \xC4.
  EXPECT_EQ(tree[3].text, "    \xC0\xC4" "DEEPER");
  EXPECT_EQ(current, 2u);

  TChDirDialog d(cdNormal, 101);
  d.SetUpDialog("X:\\");
  EXPECT_EQ(d.dirInput->Text(), "X:\\");
  // Tab to the tree, Down to ALPHA, Chdir: the line and tree follow it.
  screen->FeedKey(kbAltT);
  // The tree starts on X:\, and its first child in the list is ALPHA.
  screen->FeedKey(kbDown);
  screen->FeedKey(kbAltC);
  screen->FeedKey(kbAltK);
  EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmOK);
  EXPECT_EQ(d.dirInput->Text(), "X:\\ALPHA");
  // The dialog changes the working directory of the test process itself. canonical resolves links
  // in the scratch path, because current_path reports the resolved form.
  EXPECT_EQ(fs::current_path(), fs::canonical(root / "alpha"));
  // The drive-list entry lists the drives.
  tree = DirectoryTree("", current);
  // Other drives may be listed too, depending on the machine, so only X: is looked for.
  bool hasX = false;
  for (const auto& e : tree) hasX = hasX || e.dir == "X:\\";
  EXPECT_TRUE(hasX);
}

TEST_F(DirFixture, PathHelpers) {
  EXPECT_EQ(FExpand("X:\\a\\..\\b\\.\\c"), "X:\\b\\c");
  // The second ".." has nothing left to remove and stops at the root.
  EXPECT_EQ(FExpand("X:\\a\\..\\.."), "X:\\");
  EXPECT_EQ(FExpand("X:\\data\\"), "X:\\data\\");
  // A bare name is completed from the current directory, which must be the root of X: here.
  EXPECT_EQ(FExpand("sub"), "X:\\sub");
  EXPECT_TRUE(IsDir("X:\\SUB"));
  EXPECT_TRUE(IsDir("X:\\"));
  EXPECT_FALSE(IsDir("X:\\TLE.TXT"));
  EXPECT_FALSE(IsDir("X:\\NOWHERE"));
  std::string dir, name;
  dos::SplitPath("X:\\OWT\\A.DAT", dir, name);
  EXPECT_EQ(dir, "X:\\OWT\\");
  EXPECT_EQ(name, "A.DAT");
}

TEST_F(StdDialogsTest, ColorDialogEditsItsCopyOfThePalette) {
  TPalette pal(StandardAppPalette(apColor));
  // Each item names a palette entry, counted from 1. Entry 3 is therefore byte 2 in the data
  // written by GetData.
  std::vector<TColorGroup> groups = {
      {"Background", {{"Color", 1}}},
      {"Menus", {{"Normal", 2}, {"Disabled", 3}}},
  };
  TColorDialog d(pal, groups);
  EXPECT_EQ(d.CurrentIndex(), 1);
  // Group list is focused: Down picks Menus, whose first item is entry 2.
  screen->FeedKey(kbDown);
  // Alt-I goes to the item list, Alt-F and Alt-B below to the foreground and background colours.
  // The arrow keys act on whichever of them has the focus.
  screen->FeedKey(kbAltI);
  screen->FeedKey(kbDown);  // Disabled, entry 3
  screen->FeedKey(kbAltF);
  screen->FeedKey(kbRight);  // foreground + 1
  screen->FeedKey(kbAltB);
  screen->FeedKey(kbDown);  // background + 4
  screen->FeedKey(kbEnter);
  EXPECT_EQ(TProgram::deskTop->ExecView(&d), cmOK);
  EXPECT_EQ(d.CurrentIndex(), 3);
  // pal is read after the dialog has run, so the comparison also fails if the dialog changed the
  // caller's palette instead of its copy.
  uint8_t old = pal[3];
  // The low four bits are the foreground and the next three the background, which wraps at 8. An
  // old value of 0x78 would give foreground 9 and background (7 + 4) % 8 = 3, so 0x39.
  uint8_t fg = (old & 0x0F) + 1, bg = (((old >> 4) & 7) + 4) % 8;
  EXPECT_EQ(d.Palette()[3], (bg << 4) | (fg & 0x0F));
  EXPECT_EQ(d.Palette()[2], pal[2]);
  std::vector<char> bytes(d.DataSize());
  d.GetData(bytes.data());
  EXPECT_EQ(static_cast<uint8_t>(bytes[2]), d.Palette()[3]);
}

TEST_F(StdDialogsTest, HelpWindowFollowsAndReturns) {
  auto compiled = CompileHelpSource({{"h.txt",
                                      ".topic Index 0\nSee {Editing:Edit} and {Sites}.\n"
                                      ".topic Edit 94\nHow to edit. Back to {Index}.\n"
                                      ".topic Sites 95\nSite lists.\n"}});
  ASSERT_TRUE(compiled.Ok());
  auto file = std::make_unique<THelpFile>(compiled.data);
  // Context 95 belongs to Sites, the third topic, so its index is 2. The window takes over the
  // file; the second window below gets one of its own, made from the same compiled data.
  THelpWindow w(std::move(file), 95);
  EXPECT_EQ(w.viewer->CurrentTopic(), 2u);
  screen->FeedKey(kbBack);  // nothing to go back to
  screen->FeedKey(kbEsc);
  TProgram::deskTop->ExecView(&w);
  EXPECT_EQ(w.viewer->CurrentTopic(), 2u);

  THelpWindow v(std::make_unique<THelpFile>(compiled.data), 1234);  // unknown: context 0
  EXPECT_EQ(v.viewer->CurrentTopic(), 0u);
  bool shown = false;
  screen->OnIdle([&] {
    if (shown) return;
    shown = true;
    EXPECT_TRUE(screen->Contains("See Editing and Sites."));
    // The viewer starts on the first keyword, Editing. Tab and Enter lead to Sites and Back
    // returns to Index with the first keyword selected again, so the second Enter opens Edit,
    // topic 1.
    screen->FeedKey(kbTab);    // second keyword: Sites
    screen->FeedKey(kbEnter);  // follow
    screen->FeedKey(kbBack);   // back to Index
    screen->FeedKey(kbEnter);  // follow the first keyword: Edit
    screen->FeedKey(kbEsc);
  });
  TProgram::deskTop->ExecView(&v);
  // The hook refers to the local flag and is removed before that goes out of scope.
  screen->OnIdle(nullptr);
  EXPECT_TRUE(shown);
  EXPECT_EQ(v.viewer->CurrentTopic(), 1u);
}

}  // namespace
}  // namespace tv
