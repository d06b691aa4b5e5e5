// The program asked to end from outside (SIGTERM, SIGHUP): whatever dialog
// is open ends cancelled and the shutdown saving runs as after Alt-X.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "app_fixture.h"
#include "platform/tv/quitrequest.h"
#include "store/satdb.h"

namespace {

using namespace tv;

class QuitRequestApp : public TAppTest {
protected:
  void TearDown() override {
    // The request is global. Left set, it would end the program of the next test as soon as it
    // started.
    ClearQuitRequest();
    TAppTest::TearDown();
  }
};

TEST_F(QuitRequestApp, WithTheEditorOpenTheListIsSavedWithoutTheHalfTypedEntry) {
  {
    TUiScript s(Screen());
    AnswerFirstStart(s);
    s.Keys("Alt-X Exit", {kbF5})
        .Keys("Master Satellite List", {kbIns})
        .Type("Edit Satellite", "HST", {kbTab})
        .Type("Edit Satellite", "20580", {kbEnter})
        .Keys("1 Satellite", {kbIns})
        .Type("Edit Satellite", "HALF")
        .When("HALF", [](THeadlessScreen&) { RequestQuit(SIGTERM); });
    // The script never presses Alt-X, so the run returns only because of the request raised in the
    // last step.
    RunProgram(s);
  }
  EXPECT_TRUE(TTrackApp::SaveFailures().empty());
  EXPECT_TRUE(Exists("owtsys.ini"));
  EXPECT_TRUE(Exists("DEFAULT.PRM"));
  // Reads the list back from disk, so the count below is that of the file. HST was confirmed with
  // Enter; HALF was not.
  ASSERT_EQ(ReadSatFile("msats.dat"), 0);
  ASSERT_EQ(MasterSatList->Count(), 1);
  EXPECT_EQ(MasterSatList->SatAt(0)->elements.Name.Str(), "HST");
}

TEST_F(QuitRequestApp, DuringTheStartUpMessagesTheRestAskNothingAndTheSettingsAreWritten) {
  {
    TUiScript s(Screen());
    // Just the first message is answered by the script; later ones must close without keys.
    s.When("Can't load satellite data.", [](THeadlessScreen&) { RequestQuit(SIGHUP); });
    RunProgram(s);
  }
  EXPECT_TRUE(Exists("owtsys.ini"));
  EXPECT_TRUE(Exists("DEFAULT.PRM"));
}

}  // namespace
