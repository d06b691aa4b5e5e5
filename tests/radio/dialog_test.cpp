// The Radio and Rotator dialog refuses settings that cannot work.

#include <gtest/gtest.h>

#include <memory>

#include "platform/tv/headless.h"
#include "platform/tv/program.h"
#include "radio/hamlib_models.h"
#include "radio/radio_control.h"
#include "radio/ui/radio_dialog.h"
#include "tests/dialogs/ui_script.h"

namespace {

using tv::THeadlessScreen;

// Keystrokes are scripted against text that appears on an 80 by 25 headless screen, and the dialog
// then runs modally on the desktop of a real application object. The tests judge it by the value
// ExecView returns, by the screens the script saw, or by the settings read back from the dialog.
// The screen must exist before the application, and teardown goes the other way: the radio
// control, the application, then the screen.
class RadioDialog : public testing::Test {
protected:
  void SetUp() override {
    screen = THeadlessScreen::Install(80, 25);
    app = std::make_unique<tv::TApplication>();
  }
  void TearDown() override {
    RadioControl.reset();
    app.reset();
    tv::TScreen::Close();
  }
  // Runs the dialog on s; true when Done closed it.
  static bool Run(const TRadioSettings& s) {
    // The dialog dies on return, so a test that needs its fields afterwards has to build its own.
    auto d = std::make_unique<TRadioDialog>(s);
    return tv::TProgram::deskTop->ExecView(d.get()) == tv::cmOK;
  }
  THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
};

// Tab order from the radio's kind: its model, device and host:port, then the
// rotator's kind, model, device and host:port.
enum { kRadioModel = 1, kRadioDevice = 2, kRadioAddress = 3, kRotatorAddress = 7 };

// Counts on the focus starting at the radio's kind: 3 tabs reach the radio's host:port. Ctrl-Y
// empties the field first, or the text would join the preset value.
void Fill(THeadlessScreen& s, int tabs, const std::string& text) {
  for (int i = 0; i < tabs; ++i) s.FeedKey(tv::kbTab);
  s.FeedKey(tv::kbCtrlY);
  s.FeedText(text);
  s.FeedKey(tv::kbEnter);  // Done
}

TEST_F(RadioDialog, DoneRefusesBadSettingsWithAMessageAndKeepsTheDialog) {
  struct Case {
    TLinkKind radio, rotator;
    int field;
    const char* typed;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {TLinkKind::Network, TLinkKind::None, kRadioAddress, "127.0.0.1:0", "port 0 is not"},
      {TLinkKind::Network, TLinkKind::None, kRadioAddress, "127.0.0.1:70000", "port 70000 is not"},
      {TLinkKind::None, TLinkKind::Network, kRotatorAddress, "localhost:70000", "port 70000 is not"},
      {TLinkKind::Model, TLinkKind::None, kRadioModel, "999999", "no model 999999"},
      {TLinkKind::Model, TLinkKind::None, kRadioDevice, "/dev/no-such-radio", "no-such-radio does not"},
      {TLinkKind::Network, TLinkKind::None, kRadioAddress, "127.0.0.1:4532", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TRadioSettings s;
    // Both links start from filled-in presets, so what a case types is the only thing that can
    // turn acceptance into refusal.
    s.radio = {c.radio, 1, "/dev/null", 9600, kDefaultRigAddress};
    s.rotator = {c.rotator, 1, "/dev/null", 9600, kDefaultRotAddress};
    TUiScript script(screen);
    bool refused = false;
    script.When(kRadioDialogTitle, [&](THeadlessScreen& sc) { Fill(sc, c.field, c.typed); });
    script.When(c.message ? c.message : "never shown", [&](THeadlessScreen& sc) {
      refused = true;
      sc.FeedKey(tv::kbEnter);
    });
    // This second entry for the same title serves the refused cases: once Enter has dismissed the
    // message the dialog is still open, and Esc ends it, so Run gives false.
    script.Keys(kRadioDialogTitle, {tv::kbEsc});
    bool done = false;
    try {
      done = Run(s);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what() << "\n" << script.Waiting();
      continue;
    }
    EXPECT_EQ(done, c.message == nullptr);
    EXPECT_EQ(refused, c.message != nullptr) << script.Waiting();
  }
}

TEST_F(RadioDialog, TheModelsNameShowsBesideItsNumber) {
  TRadioSettings s;
  s.radio = {TLinkKind::Model, 1, "/dev/null", 9600, kDefaultRigAddress};
  TUiScript script(screen);
  script.Keys(kRadioDialogTitle, {tv::kbEsc});
  EXPECT_FALSE(Run(s));
  // Must stop the test here, since Seen()[0] is read next.
  ASSERT_FALSE(script.Seen().empty());
  EXPECT_NE(script.Seen()[0].find(RigModelName(1)), std::string::npos) << script.Seen()[0];
}

TEST_F(RadioDialog, DoneKeepsTheDopplerLinksSatmodeRateAndTheLimitsItHasNoFieldFor) {
  TRadioSettings s;
  s.doppler = TDopplerLinks::Uplink;
  s.satMode = true;
  s.turnRate = 2.5;
  s.typedLimits = {0, 355, 5, kNoLimit};
  TUiScript script(screen);
  script.Keys(kRadioDialogTitle, {tv::kbAltP, tv::kbLeft});  // Doppler: from Uplink to Downlink
  // Built here rather than through Run, because Fields() is read after ExecView returns.
  auto d = std::make_unique<TRadioDialog>(s);
  script.Keys("Downlink", {tv::kbAltD});
  ASSERT_EQ(tv::TProgram::deskTop->ExecView(d.get()), tv::cmOK) << script.Waiting();
  const TRadioSettings r = d->Fields();
  EXPECT_EQ(r.doppler, TDopplerLinks::Downlink);
  EXPECT_TRUE(r.satMode);
  EXPECT_EQ(r.turnRate, 2.5);
  EXPECT_EQ(r.typedLimits.maxAz, 355);
  EXPECT_EQ(r.typedLimits.minEl, 5);
}

}  // namespace
