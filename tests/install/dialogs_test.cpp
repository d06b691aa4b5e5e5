// The target paths dialog's keys and linked paths, and the installer's
// event source.
#include <gtest/gtest.h>

#include "common/pathline.h"
#include "install/pathdialogs.h"
#include "install_fixture.h"
#include "platform/tv/button.h"
#include "platform/tv/desktop.h"

namespace {

using installtest::TScratchDrives;

// Keys go straight to the dialog without an event loop, and results are read from its lines or
// from the headless screen.
class TargetDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The screen must be in place before the application that draws on it; TearDown takes them
    // down in the reverse order.
    screen = tv::THeadlessScreen::Install(80, 25);
    app = std::make_unique<tv::TApplication>();
    // The fourth part is left out, which is why lines[3] is null and the graphics path stays
    // empty.
    state.selected = {true, true, true, false};
    dialog = new TTargetPathsDialog(state);
    tv::TProgram::deskTop->Insert(dialog);
    dialog->DrawView();
  }
  void TearDown() override {
    app.reset();
    tv::TScreen::Close();
  }
  void Key(uint16_t key) {
    tv::TEvent e = tv::TEvent::Key(key);
    dialog->HandleEvent(e);
  }
  // The Linux folder of a DOS path stands on the row, under the path lines.
  bool ShowsFolder(int row, const std::string& dosPath) const {
    // The dialog is 40 columns wide from column 16; two columns off each side leave 36 for the
    // text, starting at column 18. Only the text's own length is compared, so what follows it on
    // the row is not checked.
    const std::string text = HostFolderText(dosPath, 36);
    return screen->Text(18, row, static_cast<int>(text.size())) == text;
  }
  std::string CurrentTitle() const {
    auto* b = dynamic_cast<tv::TButton*>(dialog->Current());
    // Empty when the current view is not a button, such as a path line.
    return b ? b->Title() : std::string();
  }

  TScratchDrives drives;
  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
  TInstallState state;
  TTargetPathsDialog* dialog = nullptr;
};

TEST_F(TargetDialogTest, OneLabelledLinePerSelectedPartItsLinuxFolderAndTheButtonsBelow) {
  EXPECT_EQ(dialog->GetBounds(), tv::TRect(16, 3, 56, 19));
  EXPECT_EQ(dialog->lines[3], nullptr);
  // Rows on the screen: the desktop starts one row down.
  EXPECT_EQ(screen->Text(19, 5, 12), "Program Path");
  // Each part takes three rows, for label, path and folder, so the labels stand on rows 5, 8 and
  // 11.
  EXPECT_EQ(screen->Text(19, 6, 7), "C:\\OWT3");
  EXPECT_TRUE(ShowsFolder(7, "C:\\OWT3")) << screen->Row(7);
  EXPECT_EQ(screen->Text(19, 8, 9), "Data Path");
  EXPECT_EQ(screen->Text(19, 9, 12), "C:\\OWT3\\DATA");
  EXPECT_EQ(screen->Text(19, 11, 18), "Documentation Path");
  EXPECT_NE(screen->Row(15).find("Continue Installation"), std::string::npos);
  EXPECT_NE(screen->Row(17).find("Cancel Installation"), std::string::npos);
  EXPECT_EQ(dialog->Current(), dialog->lines[0]);
}

TEST_F(TargetDialogTest, TabGoesBackAndShiftTabForward) {
  // From the first path line, Tab wraps round to the last button and then moves up; two Shift-Tabs
  // undo that, and a third reaches the second line.
  Key(tv::kbTab);
  EXPECT_EQ(CurrentTitle(), "~C~ancel Installation");
  Key(tv::kbTab);
  EXPECT_EQ(CurrentTitle(), "Co~n~tinue Installation");
  Key(tv::kbShiftTab);
  Key(tv::kbShiftTab);
  EXPECT_EQ(dialog->Current(), dialog->lines[0]);
  Key(tv::kbShiftTab);
  EXPECT_EQ(dialog->Current(), dialog->lines[1]);
}

TEST_F(TargetDialogTest, EditingTheProgramPathMovesTheOtherParts) {
  // Clears the line first, so that the typed path replaces the old one instead of being added to
  // it.
  Key(tv::kbCtrlY);
  for (char c : std::string("c:\\new\\orb\\")) Key(tv::KeyCodeOf(static_cast<uint8_t>(c)));
  // The expanded program path, as typed, without its backslash.
  EXPECT_EQ(dialog->lines[1]->Text(), "C:\\new\\orb\\DATA");
  // Each line's Linux folder follows what it holds.
  EXPECT_TRUE(ShowsFolder(7, "C:\\new\\orb")) << screen->Row(7);
  EXPECT_TRUE(ShowsFolder(10, "C:\\new\\orb\\DATA")) << screen->Row(10);
  EXPECT_EQ(dialog->lines[2]->Text(), "C:\\new\\orb\\DOC");
  // Editing another line leaves the rest alone.
  Key(tv::kbShiftTab);
  Key(tv::KeyCodeOf('X'));
  EXPECT_EQ(dialog->lines[2]->Text(), "C:\\new\\orb\\DOC");
  // The trailing backslash typed above is gone once the path is in the state, and the drive letter
  // is a capital.
  dialog->ReadPaths(state);
  EXPECT_EQ(state.Path(TPart::Program), "C:\\new\\orb");
  EXPECT_EQ(state.Path(TPart::Graphics), "");  // not in the dialog
}

TEST(InstallApp, StartsItselfAndDropsPressesOfOtherButtons) {
  tv::THeadlessScreen* screen = tv::THeadlessScreen::Install(80, 25);
  {
    // The inner block destroys the application before the screen is closed.
    TInstallApp app(TInstallSystem{});
    tv::TEvent e;
    // Nothing has been fed yet: the first event is the application's own start command.
    app.GetEvent(e);
    EXPECT_EQ(e.what, tv::evCommand);
    EXPECT_EQ(e.message.command, cmStartInstall);
    // The right button's press is taken from the queue but reported as no event; the same press
    // with the left button comes through.
    screen->FeedMouse(tv::evMouseDown, 10, 10, tv::mbRightButton);
    app.GetEvent(e);
    EXPECT_EQ(e.what, tv::evNothing);
    screen->FeedMouse(tv::evMouseDown, 10, 10, tv::mbLeftButton);
    app.GetEvent(e);
    EXPECT_EQ(e.what, tv::evMouseDown);
  }
  tv::TScreen::Close();
}

TEST(InstallPaths, TheLinuxFolderOfADosPath) {
  TScratchDrives drives;
  const std::string disk = drives.disk.string();
  EXPECT_EQ(HostFolderText("C:\\OWT3", 80), "= " + disk + "/OWT3");
  // The root of a drive is its folder alone, with no slash at the end.
  EXPECT_EQ(HostFolderText("C:\\", 80), "= " + disk);
  // Too long: the end stays, where the folder's own name is.
  const std::string cut = HostFolderText("C:\\A\\VERY\\DEEP\\FOLDER\\OWT3", 24);
  EXPECT_EQ(cut.size(), 24u);
  // "= ..." takes 5 characters, which leaves 19 of the 24 for the end of the path; the cut may
  // fall inside a folder name.
  EXPECT_EQ(cut, "= ...RY/DEEP/FOLDER/OWT3");
  EXPECT_EQ(HostFolderText("Q:\\OWT3", 80), "= (a drive without a folder)");
}

TEST(InstallPaths, KeptWithoutTheirTrailingBackslash) {
  TScratchDrives drives;
  // Even a root loses its backslash when kept. FolderPath puts it back for a bare drive, because
  // "A:" alone means the current folder of that drive in DOS.
  EXPECT_EQ(InstallPath("A:\\"), "A:");
  EXPECT_EQ(InstallPath("c:\\owt3\\"), "C:\\owt3");
  EXPECT_EQ(FolderPath("A:"), "A:\\");
  EXPECT_EQ(FolderPath("C:\\OWT3"), "C:\\OWT3");
}

}  // namespace
