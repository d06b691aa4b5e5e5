/*
 * Checks which views a clock tick reaches, whether it comes from the idle pass or straight from
 * SendClockTick. A probe subscribes itself through a member, records the broadcasts it gets and
 * then runs a hook, so a test can remove or insert views in the middle of a tick. The counts are
 * read back from the recorded broadcasts, and the fixture ends each test by checking that no
 * subscription is left.
 */
#include <algorithm>
#include <functional>
#include <memory>

#include "tv_fixture.h"

using namespace tv;
using tvtest::TProbe;
using tvtest::TvTest;

namespace {

// A probe that holds a tick subscription and may act on each tick.
class TTickedProbe : public TProbe {
public:
  explicit TTickedProbe(const TRect& r) : TProbe(r) {}
  void HandleEvent(TEvent& e) override {
    TProbe::HandleEvent(e);
    // The base class has recorded the broadcast by now, so a hook that reads Ticks() already
    // counts the current tick.
    if (e.what == evBroadcast && e.message.command == cmClockTick && onTick) onTick();
  }
  int Ticks() const { return static_cast<int>(std::count(broadcasts.begin(), broadcasts.end(), cmClockTick)); }
  std::function<void()> onTick;
  // The subscription lives exactly as long as the probe, so deleting the view is enough to end it.
  TTickSubscription tick{this};
};

class ClockTickTest : public TvTest {
protected:
  void SetUp() override {
    TvTest::SetUp();
    if (HasFatalFailure()) return;
    MakeApp();
  }
  void TearDown() override {
    // The base class destroys the application and the views still on its desktop; only after that
    // can the count be 0.
    TvTest::TearDown();
    EXPECT_EQ(ClockTickSubscribers(), 0u);
  }
};

}  // namespace

TEST_F(ClockTickTest, IdlePassesTickSubscribedViewsEvenUnderAModalDialog) {
  // A window left open on the desktop keeps ticking while a modal dialog
  // runs above it; a view that did not subscribe gets nothing.
  auto* ticked = new TTickedProbe(TRect(0, 0, 10, 1));
  auto* plain = new TProbe(TRect(0, 1, 10, 2));
  TProgram::deskTop->Insert(ticked);
  TProgram::deskTop->Insert(plain);
  EXPECT_EQ(ClockTickSubscribers(), 1u);
  auto* dialog = new TDialog(TRect(20, 5, 50, 15), "Modal");
  int idles = 0;
  screen->OnIdle([&] {
    if (++idles == 4) dialog->EndModal(cmCancel);
  });
  EXPECT_EQ(app->ExecuteDialog(dialog), cmCancel);
  EXPECT_EQ(ticked->Ticks(), 4);  // one per idle pass, the one that ended the run too
  EXPECT_EQ(std::count(plain->broadcasts.begin(), plain->broadcasts.end(), cmClockTick), 0);
}

TEST_F(ClockTickTest, AViewClosedDuringATickIsNotTickedAgain) {
  auto* first = new TTickedProbe(TRect(0, 0, 10, 1));
  auto* second = new TTickedProbe(TRect(0, 1, 10, 2));
  TProgram::deskTop->Insert(first);
  TProgram::deskTop->Insert(second);
  int secondTicks = 0;
  // Counted outside the view, because `second` and its own record are deleted before the checks.
  second->onTick = [&] { ++secondTicks; };
  first->onTick = [&] {
    // Tick 1 reaches both views. In tick 2 `first` deletes `second` before its turn, so its count
    // stays at 1, and tick 3 reaches `first` alone.
    if (first->Ticks() == 2) {
      TProgram::deskTop->Remove(second);
      delete second;
    }
  };
  SendClockTick();
  SendClockTick();
  SendClockTick();
  EXPECT_EQ(first->Ticks(), 3);
  EXPECT_EQ(secondTicks, 1);
  EXPECT_EQ(ClockTickSubscribers(), 1u);
}

TEST_F(ClockTickTest, AViewOpenedDuringATickWaitsForTheNext) {
  auto* opener = new TTickedProbe(TRect(0, 0, 10, 1));
  TProgram::deskTop->Insert(opener);
  TTickedProbe* opened = nullptr;
  opener->onTick = [&] {
    if (!opened) TProgram::deskTop->Insert(opened = new TTickedProbe(TRect(0, 1, 10, 2)));
  };
  SendClockTick();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Ticks(), 0);
  SendClockTick();
  EXPECT_EQ(opened->Ticks(), 1);
  EXPECT_EQ(opener->Ticks(), 2);
}

TEST_F(ClockTickTest, ASubscribedGroupPassesTheTickToItsViews) {
  auto* window = new TWindow(TRect(0, 0, 30, 10), "w", 1);
  // Held outside the window so that it can end while the window stays open: the first tick reaches
  // `inner`, the second does not.
  auto subscription = std::make_unique<TTickSubscription>(window);
  auto* inner = new TProbe(TRect(1, 1, 10, 2));
  window->Insert(inner);
  TProgram::deskTop->Insert(window);
  SendClockTick();
  subscription.reset();
  SendClockTick();
  EXPECT_EQ(std::count(inner->broadcasts.begin(), inner->broadcasts.end(), cmClockTick), 1);
}
