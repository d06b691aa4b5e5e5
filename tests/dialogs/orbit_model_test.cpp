// Options / Orbit Model on the headless screen.
#include <gtest/gtest.h>

#include "dialogs/orbit_model.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace tv;

// The model and the settings are globals that would carry over into the next test, so both are put
// back before the common TearDown.
class OrbitModelDialog : public TDialogTest {
protected:
  void TearDown() override {
    OrbitModels.SetModel(TOrbitModel::Classic);
    ExtSettings.reset();
    TDialogTest::TearDown();
  }
};

TEST_F(OrbitModelDialog, DoneTakesTheChoiceForEveryViewAndCancelLeavesIt) {
  // Without a settings object at the start, the check further down shows that taking a choice
  // creates one.
  ExtSettings.reset();
  TSatellite* sat = AddSat("ISS");
  sat->ComputeState(8500.5);
  // The state has to be valid first, or the later check for 0 would prove nothing.
  ASSERT_EQ(1, sat->StateValid);
  {
    TUiScript s(screen);
    // "S" picks SGP4/SDP4.
    s.When("Orbit Model", [](THeadlessScreen& sc) {
      sc.FeedText("s");
      sc.FeedKey(kbEnter);
    });
    EXPECT_TRUE(ChooseOrbitModel());
  }
  EXPECT_EQ(TOrbitModel::Sgp4, OrbitModels.Model());
  ASSERT_TRUE(ExtSettings);
  EXPECT_EQ("SGP4", ExtSettings->Get(kOrbitModelKey));
  // States computed with the other model are no longer shown.
  EXPECT_EQ(0, sat->StateValid);
  {
    TUiScript s(screen);
    s.When("Orbit Model", [](THeadlessScreen& sc) {
      // The choice does move to the classic model here, but Esc discards it, so model and stored
      // setting both stay at SGP4.
      sc.FeedText("c");
      sc.FeedKey(kbEsc);
    });
    EXPECT_FALSE(ChooseOrbitModel());
  }
  EXPECT_EQ(TOrbitModel::Sgp4, OrbitModels.Model());
  EXPECT_EQ("SGP4", ExtSettings->Get(kOrbitModelKey));
}

TEST_F(OrbitModelDialog, OpensOnTheModelInForce) {
  OrbitModels.SetModel(TOrbitModel::Sgp4);
  TOrbitModelDialog d(OrbitModels.Model());
  EXPECT_EQ(TOrbitModel::Sgp4, d.Model());
  EXPECT_EQ(hcOrbitModel, d.helpCtx);
  // The second dialog gets the model that is not in force, which shows that the argument decides
  // and not the global.
  TOrbitModelDialog c(TOrbitModel::Classic);
  EXPECT_EQ(TOrbitModel::Classic, c.Model());
}

}  // namespace
