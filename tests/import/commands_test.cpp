#include "import/importcommands.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "common/statuswindow.h"
#include "platform/tv/keys.h"
#include "store/catalogdb.h"
#include "store/catalogfile.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "tests/common/ui_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// The dialog lies at column 3, row 7 of the desktop, which begins on the
// screen's second row.
constexpr int kDialogX = 3, kDialogY = 8;

class ImportCommandsTest : public uitest::UiTest {
protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the application is made.
    if (HasFatalFailure()) return;
    MakeApp();
    scratch_.emplace("owt_import_ui");
    MasterSatList = std::make_unique<TSatCollection>(200, 10);
    MasterSiteList = std::make_unique<TSiteCollection>(200, 10);
  }
  // Undoes SetUp in reverse, the base class last. Resetting holders that were never filled does
  // nothing, so this also works after SetUp has returned early.
  void TearDown() override {
    MasterSatList.reset();
    MasterSiteList.reset();
    scratch_.reset();
    UiTest::TearDown();
  }
  void CopyFixture(const std::string& name, const std::string& as) {
    std::filesystem::copy_file(std::string(OWT_SOURCE_DIR) + "/tests/import/data/" + name, as);
  }
  // Looks at one row at a time, so a text that the box has broken over two rows is not found;
  // BoxText serves for those.
  bool Shows(const std::string& text) const {
    for (int y = 0; y < 25; ++y)
      if (screen->Row(y).find(text) != std::string::npos) return true;
    return false;
  }

  // The lines inside a centred message box, joined as one text: the box
  // breaks a long line where it must.
  std::string BoxText() const {
    std::string text;
    for (int y = 0; y < 25; ++y) {
      // Takes the 44 columns from column 18 of each row and drops blank rows. Trimming both ends
      // and joining with one blank restores a sentence broken between words.
      std::string row = At(18, y, 44);
      std::size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
      if (first == std::string::npos) continue;
      if (!text.empty()) text += ' ';
      text += row.substr(first, last - first + 1);
    }
    return text;
  }

  // Done in the dialog; then, once the run's closing box shows, `check`
  // and OK. The run polls the keyboard in between, so no key may wait.
  void DoneThenOK(std::function<void()> check) {
    // The idle callback outlives this call, so its flags are shared and captured by value. Each
    // flag lets its key go out once, however often the callback runs. Whatever `check` itself
    // captures by reference must live until RunImportCommand returns.
    auto started = std::make_shared<bool>(false);
    auto answered = std::make_shared<bool>(false);
    screen->OnIdle([this, check, started, answered] {
      if (!*started) {
        *started = true;
        screen->FeedKey(tv::kbEnter);
      } else if (!*answered && Shows("Information")) {
        *answered = true;
        // Must come before the key, while the box is still on the screen.
        check();
        screen->FeedKey(tv::kbEnter);
      }
    });
  }

  std::optional<owttest::TScratchDir> scratch_;
};

TEST_F(ImportCommandsTest, EachDialogsTitleLabelAndFileName) {
  struct TCase {
    TImportKind kind;
    const char* title;
    const char* label;
    const char* file;
  };
  const TCase cases[] = {
      {TImportKind::Norad, "NORAD File Import", "NORAD INPUT FILENAME:", "tle.txt"},
      {TImportKind::Amsat, "AMSAT File Import", "AMSAT INPUT FILENAME:", "amsat.txt"},
      {TImportKind::OldSats, "OWT 1.x/2.x Satellite File Import", "OWT INPUT FILENAME:", "objects.dat"},
      {TImportKind::OldSites, "OWT 1.x/2.x Observer File Import", "OWT OBSERVER FILENAME:", "observer.dat"},
      {TImportKind::SiteFile, "SITE File Import", "SITE INPUT FILENAME:", "sites.txt"},
      {TImportKind::Omm, "OMM File Import", "OMM INPUT FILENAME:", "elements.xml"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    bool looked = false;
    Script({[&] {
      // Without this flag the test would pass if the dialog never opened, as the expectations
      // below would not run.
      looked = true;
      // The 40-column frame has room for the first 28 characters of a title.
      EXPECT_NE(screen->Row(kDialogY).find(std::string(c.title).substr(0, 28)), std::string::npos);
      EXPECT_EQ(At(kDialogX + 3, kDialogY + 1, static_cast<int>(std::string(c.label).size())), c.label);
      EXPECT_EQ(At(kDialogX + 4, kDialogY + 2, static_cast<int>(std::string(c.file).size())), c.file);
      EXPECT_NE(screen->Row(kDialogY + 5).find("Done"), std::string::npos);
      EXPECT_NE(screen->Row(kDialogY + 5).find("Cancel"), std::string::npos);
      screen->FeedKey(tv::kbEsc);
    }});
    RunImportCommand(c.kind, 88);
    EXPECT_TRUE(looked);
    // Cancelled: nothing read, no status window left.
    EXPECT_EQ(MasterSatList->Count() + MasterSiteList->Count(), 0);
    EXPECT_EQ(StatusWindowDepth(), 0);
  }
}

TEST_F(ImportCommandsTest, EveryImportEndsWithWhatItDid) {
  struct TCase {
    TImportKind kind;
    const char* file;
    const char* closing;
  };
  // The shipped samples, each under its dialog's proposed name; a later
  // import updates what the earlier ones added where its set is another
  // and no older, and counts the rest as current (the message holds the
  // two-line file's very sets, catalog fields as "07530" included).
  const TCase cases[] = {
      {TImportKind::Norad, "tle.txt", "Import complete: 0 updated, 12 added, 0 skipped."},
      {TImportKind::Omm, "elements.xml", "Import complete: 0 updated, 0 added, 0 skipped, 12 already current."},
      {TImportKind::Amsat, "amsat.txt", "Import complete: 4 updated, 0 added, 0 skipped."},
      {TImportKind::OldSats, "objects.dat", "Import complete: 3 updated, 0 added, 0 skipped, 1 already current."},
      {TImportKind::SiteFile, "sites.txt", "Import complete: 0 updated, 5 added, 0 skipped."},
      {TImportKind::OldSites, "observer.dat", "Import complete: 0 updated, 3 added, 0 skipped."},
  };
  for (const TCase& c : cases)
    std::filesystem::copy_file(std::string(OWT_SOURCE_DIR) + "/data/samples/" + c.file, c.file);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    bool boxSeen = false;
    DoneThenOK([&] {
      boxSeen = true;
      EXPECT_NE(BoxText().find(c.closing), std::string::npos) << BoxText();
    });
    RunImportCommand(c.kind, 88);
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(StatusWindowDepth(), 0);
  }
  EXPECT_EQ(MasterSatList->Count(), 12);
  EXPECT_EQ(MasterSiteList->Count(), 8);
}

TEST_F(ImportCommandsTest, MissingFileMessageWhileTheStatusWindowShows) {
  bool boxSeen = false;
  // Nothing has been copied into the scratch directory, so the proposed tle.txt cannot be opened.
  Script({[&] { screen->FeedKey(tv::kbEnter); },
          [&] {
            boxSeen = true;
            EXPECT_TRUE(Shows("Information"));
            EXPECT_TRUE(Shows("Import cancelled."));
            EXPECT_TRUE(Shows("COULDN'T FIND THE FILE"));
            EXPECT_TRUE(Shows("tle.txt"));
            // The status window is still open beneath the message and goes away only after the
            // answer, as the depth of 0 below shows.
            EXPECT_EQ(StatusWindowDepth(), 1);
            screen->FeedKey(tv::kbEnter);
          }});
  RunImportCommand(TImportKind::Norad, 88);
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(StatusWindowDepth(), 0);
  EXPECT_EQ(MasterSatList->Count(), 0);
}

TEST_F(ImportCommandsTest, EscDuringTheRunCancelsAfterTheSetInHand) {
  CopyFixture("tle_current.txt", "tle.txt");
  bool boxSeen = false;
  Script({[&] {
            screen->FeedKey(tv::kbEnter);
            screen->FeedKey(tv::kbEsc);
          },
          [&] {
            boxSeen = true;
            EXPECT_TRUE(Shows("Import cancelled."));
            EXPECT_FALSE(Shows("COULDN'T"));
            screen->FeedKey(tv::kbEnter);
          }});
  RunImportCommand(TImportKind::Norad, 88);
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ(MasterSatList->Count(), 1);

  // The next run is not cancelled.
  DoneThenOK([&] { EXPECT_NE(BoxText().find("Import complete: 0 updated, 3 added, 0 skipped, 1 already current."), std::string::npos); });
  RunImportCommand(TImportKind::Norad, 88);
  EXPECT_EQ(MasterSatList->Count(), 4);
}

// Once there is a catalog, element files may go into it instead; the
// question comes after the file dialog.
TEST_F(ImportCommandsTest, WithACatalogTheImportAsksWhereTheSetsGo) {
  CopyFixture("tle_current.txt", "tle.txt");
  ResetCatalog();
  ASSERT_EQ(WriteCatalogFile(kCatalogFileName, TCatalog{}), 0);
  // Enter in the file dialog, the answer in the question, Enter on the
  // closing box: each once its window shows.
  auto answer = [&](std::vector<std::uint16_t> keys, std::string* box) {
    auto step = std::make_shared<int>(0);
    screen->OnIdle([this, keys, box, step] {
      if (*step == 0) {
        ++*step;
        screen->FeedKey(tv::kbEnter);
      } else if (*step == 1 && Shows("Import Into")) {
        ++*step;
        for (std::uint16_t k : keys) screen->FeedKey(k);
      } else if (*step == 2 && Shows("Information")) {
        ++*step;
        *box = BoxText();
        screen->FeedKey(tv::kbEnter);
      }
    });
  };
  std::string box;
  answer({tv::kbDown, tv::kbEnter}, &box);
  RunImportCommand(TImportKind::Norad, 88);
  EXPECT_NE(box.find("Catalog: 4 added, 0 newer"), std::string::npos) << box;
  EXPECT_EQ(MasterSatList->Count(), 0);
  TCatalog back;
  ASSERT_EQ(ReadCatalogFile(kCatalogFileName, back), 0);
  EXPECT_EQ(back.Count(), 4u);
  EXPECT_EQ(back.Sources(), std::vector<std::string>{"tle.txt"});

  // The satellite database, as before.
  answer({tv::kbEnter}, &box);
  RunImportCommand(TImportKind::Norad, 88);
  EXPECT_NE(box.find("Import complete: 0 updated, 4 added"), std::string::npos) << box;
  EXPECT_EQ(MasterSatList->Count(), 4);
  ResetCatalog();
}

}  // namespace
