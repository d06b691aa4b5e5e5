// The next passes window on a headless screen, on a set clock: the
// countdown follows the clock, a pass that starts shows UP, Enter tracks
// the pass's satellite, and the alerts and commands of orbwatch.ini run
// without ever holding the window up.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/elementage.h"
#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "radio/radio_control.h"
#include "common/statustext.h"
#include "orbit/timebase.h"
#include "platform/dos/clock.h"
#include "platform/tv/desktop.h"
#include "platform/tv/headless.h"
#include "platform/tv/keys.h"
#include "platform/tv/program.h"
#include "scan/nextpassrows.h"
#include "scan/ui/nextpasseswindow.h"
#include "scanfixture.h"
#include "store/extsettings.h"
#include "store/params.h"
#include "store/satdb.h"
#include "store/sitedb.h"
#include "tests/support/hamlib_daemon.h"

namespace scantest {
namespace {

constexpr double kSecond = 1.0 / 86400;

long long Seconds(double day) { return std::llround(day * 86400); }

class NextPassesWindow : public TScanDirTest {
protected:
  void SetUp() override {
    TScanDirTest::SetUp();
    dos::ZoneOffset = 0;
    clock_.Set(Seconds(kEpoch + 0.3));
    screen = tv::THeadlessScreen::Install(80, 25);
    // The loop runs on its own for many idle moments: the clock moves it.
    screen->SetStarveLimit(1000000);
    app = std::make_unique<tv::TApplication>();
    NewParams(Params);
    ActiveSatNames.FreeAll();
    MasterSatList = std::make_unique<TSatCollection>(200, 10);
    MasterSiteList = std::make_unique<TSiteCollection>(200, 10);
    std::vector<TSatElements> sats = MixedSatellites();
    for (const TSatElements& e : {sats[0], sats[3]}) {
      MasterSatList->Insert(new TSatellite(e, 0, 0, false));
      ActiveSatNames.InsertStr(e.Name.Str());
    }
    MasterSiteList->Insert(new TSite(SiteAt("HOME", 48.0, 11.0, 0)));
    MasterSiteList->Insert(new TSite(SiteAt("AWAY", 45.0, 7.0, 5)));
    Params.PrimarySiteName = "HOME";
    Params.SecondarySiteName = "AWAY";
    ExtSettings = std::make_unique<TExtSettings>();
  }
  void TearDown() override {
    screen->OnIdle(nullptr);
    app.reset();
    tv::TScreen::Close();
    ActiveSatNames.FreeAll();
    MasterSatList.reset();
    MasterSiteList.reset();
    ExtSettings.reset();
    ClearStatusText();
    ClearNotice();
    TScanDirTest::TearDown();
  }

  TNextPassesWindow* Open() {
    auto* w = new TNextPassesWindow([this](const std::string& name) { tracked.push_back(name); });
    EXPECT_EQ(tv::OpenModeless(w), w);
    return w;
  }

  // Runs the program's loop; each idle moment calls step until it says
  // the run is over (or a limit of idle moments passes).
  void Run(const std::function<bool()>& step) {
    auto idles = std::make_shared<long>(0);
    auto over = std::make_shared<bool>(false);
    tv::THeadlessScreen* s = screen;
    screen->OnIdle([s, step, idles, over] {
      if (*over) return;
      if (++*idles > 200000 || step()) {
        *over = true;
        s->FeedEvent(tv::TEvent::Command(tv::evCommand, tv::cmQuit));
      }
    });
    app->Run();
    screen->OnIdle(nullptr);
  }

  // The screen row that holds the text, or "".
  std::string RowWith(const std::string& text) {
    tv::TPoint p = screen->Find(text);
    return p.x < 0 ? "" : screen->Text(0, p.y, 80);
  }

  // The countdown column of the pass's row: what follows the AOS time.
  std::string Countdown(const TNextPass& n, const std::string& name) {
    std::string date, time;
    TimeTexts(n.pass.aos, {true, 0}, date, time);
    std::string row = RowWith(name.substr(0, 16));
    std::size_t at = row.find(date + " " + time);
    if (at == std::string::npos) return "";
    std::string rest = row.substr(at + date.size() + 1 + time.size());
    std::size_t b = rest.find_first_not_of(' ');
    return b == std::string::npos ? "" : rest.substr(b, rest.find("  ", b) - b);
  }

  dos::TFixedClock clock_;
  dos::TScopedClock scoped_{clock_};
  tv::THeadlessScreen* screen = nullptr;
  std::unique_ptr<tv::TApplication> app;
  std::vector<std::string> tracked;
};

// The first pass of the list still more than a minute off.
TNextPass NextPass(const TNextPassesWindow& w, double now) {
  for (const TNextPass& n : w.Model()->Passes())
    if (n.pass.aos > now + 60 * kSecond && std::isfinite(n.pass.los)) return n;
  ADD_FAILURE() << "no pass ahead";
  return {};
}

std::string Clock(long long s) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", s / 60, s % 60);
  return buf;
}

TEST_F(NextPassesWindow, TheCountdownFollowsTheClockAPassStartsAndEnterTracksIt) {
  TNextPassesWindow* w = Open();
  ASSERT_TRUE(screen->Contains("Next Passes"));
  const TNextPass pass = NextPass(*w, dos::UtcNowDays());
  const std::string name = w->NameOf(pass.satellite);
  // Twelve seconds before the AOS, then second by second through it.
  const long long aos = static_cast<long long>(std::floor(pass.pass.aos * 86400));
  clock_.Set(aos - 12);
  std::vector<std::string> seen;
  bool up = false;
  int stage = 0;
  Run([&] {
    const double now = dos::UtcNowDays();
    if (stage == 0 && now > pass.pass.aos) stage = 1;
    if (stage == 0) {
      std::string c = Countdown(pass, name);
      if (c != Clock(std::llround((pass.pass.aos - now) * 86400))) return false;
      seen.push_back(c);
      clock_.Advance(1);
      return false;
    }
    if (stage == 1) {
      // On: "UP" and the time left.
      std::string c = Countdown(pass, name);
      if (c != "UP " + Clock(std::llround((pass.pass.los - now) * 86400))) return false;
      up = true;
      // Enter on its line.
      int index = 0;
      for (const TNextPass& n : w->Model()->Passes()) {
        if (n.satellite == pass.satellite && n.pass.aos == pass.pass.aos) break;
        ++index;
      }
      for (int i = 0; i < index; ++i) screen->FeedKey(tv::kbDown);
      screen->FeedKey(tv::kbEnter);
      stage = 2;
      return false;
    }
    return !tracked.empty();
  });
  // A countdown for each second of the clock, to the AOS.
  ASSERT_GE(seen.size(), 12u);
  EXPECT_EQ(seen.front(), Clock(std::llround((pass.pass.aos - static_cast<double>(aos - 12) / 86400) * 86400)));
  EXPECT_TRUE(up);
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0], name);
}

TEST_F(NextPassesWindow, MSwitchesToBothSitesAndEscClosesTheWindow) {
  TNextPassesWindow* w = Open();
  const std::size_t primaryOnly = w->Model()->Passes().size();
  int stage = 0;
  Run([&] {
    if (stage == 0) {
      screen->FeedText("m");
      stage = 1;
      return false;
    }
    if (stage == 1) {
      if (!screen->Contains("Both sites: HOME and AWAY")) return false;
      EXPECT_TRUE(w->Mutual());
      EXPECT_LT(w->Model()->Passes().size(), primaryOnly);
      const TSite* secondary = w->Model()->Sites().secondary;
      EXPECT_EQ(secondary ? secondary->Name.Str() : "", "AWAY");
      screen->FeedKey(tv::kbEsc);
      stage = 2;
      return false;
    }
    return !screen->Contains("Next Passes");
  });
  EXPECT_EQ(tv::TProgram::deskTop->FirstThat([](tv::TView* v) { return dynamic_cast<TNextPassesWindow*>(v); }),
            nullptr);
}

// An alert before the AOS, and an AOS command that hangs: the window goes
// on second by second while the command sleeps, and the command was given
// the pass in its environment.
TEST_F(NextPassesWindow, AlertsRingAndAHangingCommandNeverHoldsTheWindowUp) {
  namespace fs = std::filesystem;
  const std::string out = (fs::current_path() / "aos-env.txt").string();
  const std::string script = (fs::current_path() / "on-aos").string();
  {
    std::ofstream s(script);
    s << "#!/bin/sh\necho $$ > '" << out << ".pid'\nenv > '" << out << ".part' && mv '" << out << ".part' '" << out
      << "'\nexec sleep 600\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  ExtSettings->Parse("ALERT_MINUTES = 1\r\nON_AOS = \"" + script + "\" first\r\nON_LOS = /no/such/program\r\n");
  TNextPassesWindow* w = Open();
  const TNextPass pass = NextPass(*w, dos::UtcNowDays());
  const std::string name = w->NameOf(pass.satellite);
  const long long aos = static_cast<long long>(std::floor(pass.pass.aos * 86400));
  const long long los = static_cast<long long>(std::floor(pass.pass.los * 86400));
  clock_.Set(aos - 65);
  bool rang = false, noticed = false, failed = false;
  long long seconds = 0;
  std::chrono::steady_clock::duration slowest{};
  auto last = std::chrono::steady_clock::now();
  Run([&] {
    rang |= screen->Bells() > 0;
    noticed |= Notice().find(name + " AOS in 1 min") != std::string::npos;
    failed |= Notice().find("Cannot start /no/such/program") != std::string::npos;
    auto t = std::chrono::steady_clock::now();
    if (seconds > 0) slowest = std::max(slowest, t - last);
    last = t;
    ++seconds;
    clock_.Advance(1);
    return clock_.UtcNow().time_since_epoch() > std::chrono::seconds(los + 2);
  });
  EXPECT_TRUE(rang);
  EXPECT_TRUE(noticed);
  EXPECT_TRUE(failed);
  // The whole pass went by while the command slept.
  EXPECT_GT(seconds, los - aos + 60);
  EXPECT_LT(slowest, std::chrono::seconds(5));
  // The command ran, with the pass in its environment.
  for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(out);
  std::string env((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(env.find("OWT_EVENT=AOS\n"), std::string::npos) << env;
  EXPECT_NE(env.find("OWT_SATELLITE=" + name + "\n"), std::string::npos) << env;
  EXPECT_NE(env.find("OWT_CATALOG="), std::string::npos) << env;
  EXPECT_NE(env.find("OWT_TIME=" + IsoTenths(pass.pass.aos) + "\n"), std::string::npos) << env;
  EXPECT_NE(env.find("OWT_AZIMUTH="), std::string::npos) << env;
  EXPECT_NE(env.find("OWT_ELEVATION=0.0\n"), std::string::npos) << env;
  // The command is still asleep; it is ended here, by its own id.
  std::ifstream pidFile(out + ".pid");
  long pid = 0;
  ASSERT_TRUE(pidFile >> pid);
  EXPECT_EQ(kill(static_cast<pid_t>(pid), 0), 0) << "the command should still be asleep";
  kill(static_cast<pid_t>(pid), SIGTERM);
}

}  // namespace
}  // namespace scantest

namespace scantest {
namespace {

// AUTO_PASS with a rotator: before the chosen satellite's next pass the
// rotator waits at its rise azimuth, during it follows the satellite, and a
// satellite not chosen is never followed.
TEST_F(NextPassesWindow, AutoPassReadiesTheRotatorForTheChosenSatellitesNextPassAndFollowsIt) {
  radiotest::TDaemon rotctld("rotctld");
  ASSERT_TRUE(rotctld.Ready());
  TRadioSettings s;
  s.rotator = {TLinkKind::Network, 0, "", 9600, rotctld.Address()};
  s.angleStep = 0;
  s.park = {200, 10};
  RadioControl = std::make_unique<TRadioControl>(s);
  const std::string chosen = MixedSatellites()[3].Name.Str();  // POLAR
  ExtSettings->Parse("AUTO_PASS = " + chosen + "\r\n");
  TNextPassesWindow* w = Open();
  ASSERT_TRUE(w->AutoPass());
  // The chosen satellite's next pass, and where it rises and stands midway.
  TNextPass pass;
  for (const TNextPass& n : w->Model()->Passes())
    if (w->NameOf(n.satellite) == chosen && n.pass.aos > dos::UtcNowDays() + 5 * kMinute && std::isfinite(n.pass.los)) {
      pass = n;
      break;
    }
  ASSERT_TRUE(std::isfinite(pass.pass.los));
  const TPropagator& p = w->Model()->Satellite(pass.satellite);
  const TSite& home = *MasterSiteList->FindName("HOME");
  auto look = [&](double t) {
    TSatState st;
    TSatElements b;
    p.StateAt(t, st, b);
    return LookAngles(LookAt(home.FixedPos, st.FixedPos));
  };
  const double middle = 0.5 * (pass.pass.aos + pass.pass.los);
  struct TCheck {
    double t;
    double azimuth, elevation;  // degrees, what the rotator is told
  } checks[] = {{pass.pass.aos - 60 * kSecond, look(pass.pass.aos).azimuth * kRadToDeg, look(pass.pass.aos).elevation * kRadToDeg},
                {middle, look(middle).azimuth * kRadToDeg, look(middle).elevation * kRadToDeg}};
  std::size_t at = 0;
  bool jumped = false;
  std::vector<double> metAt;
  std::vector<TAim> told;
  Run([&] {
    if (at >= std::size(checks)) return true;
    if (!jumped) {
      clock_.Set(static_cast<long long>(std::floor(checks[at].t * 86400)));
      jumped = true;
      return false;
    }
    RadioControl->Devices().WaitHandled(std::chrono::seconds(3));
    TDeviceSent sent = RadioControl->Devices().Sent();
    // The first update only connects.
    if (!sent.position) {
      clock_.Advance(1);
      return false;
    }
    told.push_back(sent.aim);
    const double az = std::fmod(sent.aim.azimuth + 720, 360);
    if (std::fabs(std::remainder(az - checks[at].azimuth, 360)) < 1.5 &&
        std::fabs(sent.aim.elevation - checks[at].elevation) < 1.5) {
      metAt.push_back(dos::UtcNowDays());
      ++at;
      jumped = false;
      return false;
    }
    clock_.Advance(1);
    return false;
  });
  EXPECT_EQ(at, std::size(checks)) << "the rotator was told " << (told.empty() ? 0 : told.back().azimuth) << " "
                                   << (told.empty() ? 0 : told.back().elevation);
  // Waiting at the rise before the AOS, and following midway within a few
  // seconds of the device's updates.
  ASSERT_EQ(metAt.size(), 2u);
  EXPECT_LT(metAt[0], pass.pass.aos);
  EXPECT_LT(metAt[1], middle + 10 * kSecond);
  ASSERT_NE(w->Auto().Current(), nullptr);
  EXPECT_EQ(w->NameOf(w->Auto().Current()->satellite), chosen);
  RadioControl.reset();
}

}  // namespace
}  // namespace scantest
