// A quit request from outside (the signal handler sets a flag) ends every
// modal run as cancelled, closes menus, stops long work and reaches the
// application as cmQuit, without waiting for input or asking anything.
#include <csignal>
#include <stdexcept>

#include "platform/tv/button.h"
#include "tv_fixture.h"

using namespace tv;
using tvtest::TProbe;
using tvtest::TvTest;

namespace {

constexpr uint16_t cmOpenDialogs = 300;

// Runs two dialogs one after the other, as a feature goes on after its
// first dialog was cancelled. A run that never ends under a quit request
// fails instead of hanging: it would keep asking for events.
class TQuitApp : public TApplication {
public:
  TQuitApp() : TApplication(&TProgram::InitStatusLine, &TQuitApp::Menu) {}
  static TMenuBar* Menu(TRect r) {
    r.b.y = r.a.y + 1;
    return new TMenuBar(r, *new TSubMenu("~F~ile", kbAltF) + *new TMenuItem("~O~pen", cmOpenDialogs, kbNoKey));
  }
  void GetEvent(TEvent& e) override {
    TApplication::GetEvent(e);
    if (QuitRequested() && ++eventsWhileQuitting > 1000) throw std::runtime_error("the quit never ended the run");
  }
  void HandleEvent(TEvent& e) override {
    TApplication::HandleEvent(e);
    if (e.what == evCommand && e.message.command == cmOpenDialogs) {
      ClearEvent(e);
      results.push_back(ExecuteDialog(Dialog("First")));
      results.push_back(ExecuteDialog(Dialog("Second")));
    }
  }
  static TDialog* Dialog(const char* title) {
    auto* d = new TDialog(TRect(10, 5, 50, 15), title);
    d->Insert(new TButton(TRect(15, 6, 25, 8), "O~K~", cmOK, bfDefault));
    return d;
  }
  std::vector<uint16_t> results;
  int eventsWhileQuitting = 0;
};

// Refuses to be closed the first few times it is asked.
class TStubborn : public TProbe {
public:
  using TProbe::TProbe;
  bool Valid(uint16_t command) override {
    validAsked.push_back(command);
    return validAsked.size() > 3;
  }
};

class QuitRequestTest : public TvTest {
protected:
  void SetUp() override {
    TvTest::SetUp();
    if (HasFatalFailure()) return;
    quitApp = new TQuitApp();
    app.reset(quitApp);
  }
  void TearDown() override {
    ClearQuitRequest();
    TvTest::TearDown();
  }
  // Requests the quit as soon as `text` is on the screen.
  void QuitWhenShown(std::string text) {
    screen->OnIdle([this, text] {
      if (screen->Contains(text)) RequestQuit(SIGTERM);
    });
  }
  TQuitApp* quitApp = nullptr;
};

}  // namespace

TEST_F(QuitRequestTest, AnOpenDialogEndsCancelledAndTheNextOneAsksNothing) {
  screen->FeedEvent(TEvent::Command(evCommand, cmOpenDialogs));
  QuitWhenShown("First");
  EXPECT_EQ(quitApp->Execute(), cmQuit);
  EXPECT_EQ(quitApp->results, (std::vector<uint16_t>{cmCancel, cmCancel}));
}

TEST_F(QuitRequestTest, AnOpenMenuClosesAndChoosesNothing) {
  screen->FeedKey(kbAltF);
  QuitWhenShown("Open");
  EXPECT_EQ(quitApp->Execute(), cmQuit);
  EXPECT_TRUE(quitApp->results.empty());
}

TEST_F(QuitRequestTest, AWindowThatRefusesToCloseIsNotAsked) {
  auto* w = new TWindow(TRect(0, 0, 30, 10), "Edit", 1);
  auto* probe = new TStubborn(TRect(1, 1, 10, 2));
  w->Insert(probe);
  TProgram::deskTop->Insert(w);
  QuitWhenShown("Edit");
  EXPECT_EQ(quitApp->Execute(), cmQuit);
  EXPECT_TRUE(probe->validAsked.empty());
}

TEST_F(QuitRequestTest, AHeldButtonIsLetGoBeforeTheQuitCommand) {
  screen->FeedMouse(evMouseDown, 40, 10);
  TEvent e;
  quitApp->GetEvent(e);
  ASSERT_EQ(e.what, evMouseDown);
  RequestQuit(SIGHUP);
  quitApp->GetEvent(e);
  EXPECT_EQ(e.what, evMouseUp);
  EXPECT_EQ(e.mouse.where, (TPoint{40, 10}));
  quitApp->GetEvent(e);
  EXPECT_EQ(e.what, evCommand);
  EXPECT_EQ(e.message.command, cmQuit);
}

TEST_F(QuitRequestTest, LongWorkThatPollsForEscStops) {
  EXPECT_FALSE(EscPressed());
  RequestQuit(SIGTERM);
  EXPECT_TRUE(EscPressed());
  EXPECT_EQ(screen->Pending(), 0u);
}

TEST(QuitSignals, EachSignalBecomesARequestAndTheProgramLivesOn) {
  CatchQuitSignals();
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    ClearQuitRequest();
    ASSERT_EQ(std::raise(sig), 0);
    EXPECT_TRUE(QuitRequested()) << sig;
    EXPECT_EQ(QuitSignal(), sig);
  }
  ReleaseQuitSignals();
  ClearQuitRequest();
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(QuitSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);
  CatchQuitSignals();
  std::raise(SIGHUP);
  EXPECT_FALSE(QuitRequested());
  ReleaseQuitSignals();
  struct sigaction now {};
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_IGN);
  std::signal(SIGHUP, SIG_DFL);
}
