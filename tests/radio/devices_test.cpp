// The dummy radio and rotator daemons driven through a pass on a set clock.

#include <gtest/gtest.h>
#include <signal.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "radio/hamlib_link.h"
#include "radio/radio_control.h"
#include "tests/support/hamlib_daemon.h"
#include "tests/radio/pass_fixture.h"

namespace radiotest {
namespace {

using namespace std::chrono_literals;

TRadioSettings Settings(const TDaemon* rig, const TDaemon* rot) {
  TRadioSettings s;
  if (rig) s.radio = {TLinkKind::Network, 0, "", 9600, rig->Address()};
  if (rot) s.rotator = {TLinkKind::Network, 0, "", 9600, rot->Address()};
  s.freqStep = 0;  // every change goes out, so the radio holds the exact value
  s.angleStep = 0;
  s.park = {200, 10};
  return s;
}

// One update at t, waited for until the device thread handled it.
void Step(TRadioControl& c, double t, const TPassScene& scene) {
  c.Track(t, scene.sat, scene.site);
  ASSERT_TRUE(c.Devices().WaitHandled(3s));
}

// Polls until pred holds, feeding the clock on; false after the limit.
template <class Pred>
bool Eventually(TRadioControl& c, const TPassScene& scene, double& t, Pred pred) {
  for (int i = 0; i < 100; ++i) {
    if (pred()) return true;
    std::this_thread::sleep_for(50ms);
    t += kSecond;
    c.Track(t, scene.sat, scene.site);
    c.Devices().WaitHandled(3s);
  }
  return pred();
}

double Az360(double az) { return std::fmod(std::fmod(az, 360) + 360, 360); }

TEST(Devices, TheDummyRadioHoldsTheDopplerShiftedFrequenciesThroughAPass) {
  TDaemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Ready());
  TPassScene scene;
  TRadioControl control(Settings(&rigctld, nullptr));
  TRigLink reader;  // a second client that reads back what the radio holds
  TLinkSettings link{TLinkKind::Network, 0, "", 9600, rigctld.Address()};
  ASSERT_EQ(reader.Open(link, 1000), "");
  ASSERT_EQ(reader.Uplink(), TUplinkWay::Split);

  // Before the pass: the nominal frequencies.
  double t = scene.pass.rise - 5 * kMinute;
  Step(control, t, scene);
  double down = 0, up = 0;
  ASSERT_EQ(reader.ReadDownlink(down), 0);
  ASSERT_EQ(reader.ReadUplink(up), 0);
  EXPECT_NEAR(down, 145.8e6, 1);
  EXPECT_NEAR(up, 435.3e6, 1);
  EXPECT_EQ(control.RadioText().rfind("Radio connected", 0), 0u) << control.RadioText();

  for (t = scene.pass.rise + 5 * kSecond; t < scene.pass.set - 5 * kSecond; t += 40 * kSecond) {
    Step(control, t, scene);
    // Tuned for the middle of the one-second interval the update opens.
    const double rr = scene.RangeRate(t + 0.5 * kSecond);
    ASSERT_EQ(reader.ReadDownlink(down), 0);
    ASSERT_EQ(reader.ReadUplink(up), 0);
    EXPECT_NEAR(down, 145.8e6 * (1 - rr / kSpeedOfLight), 1) << "rr " << rr;
    EXPECT_NEAR(up, 435.3e6 * (1 + rr / kSpeedOfLight), 1) << "rr " << rr;
  }
  EXPECT_EQ(control.RadioText().rfind("Radio tracking", 0), 0u) << control.RadioText();
}

struct TRotatorCase {
  const char* what;
  std::vector<std::string> conf;
  double minAz, maxAz;
};
void PrintTo(const TRotatorCase& c, std::ostream* os) { *os << c.what; }

class RotatorPass : public testing::TestWithParam<TRotatorCase> {};

TEST_P(RotatorPass, WaitsAtTheRiseFollowsWithoutJumpingThroughTheStopAndParks) {
  const TRotatorCase& c = GetParam();
  TDaemon rotctld("rotctld", c.conf);
  ASSERT_TRUE(rotctld.Ready());
  TPassScene scene;
  TRadioControl control(Settings(nullptr, &rotctld));

  // Long before the pass it parks; the first update only connects.
  double t = scene.pass.rise - 6 * kMinute;
  Step(control, t, scene);
  ASSERT_TRUE(control.Devices().Status().limitsKnown);
  // The range whole in the text track window's row of 32 columns.
  const std::string connected = control.RotatorText();
  EXPECT_EQ(connected.rfind("Rotator az ", 0), 0u) << connected;
  EXPECT_LE(connected.find(')') == std::string::npos ? connected.size() : connected.find(" ("), 32u) << connected;
  EXPECT_NE(connected.find(", el "), std::string::npos) << connected;
  EXPECT_EQ(control.Devices().Status().limits.minAz, c.minAz);
  EXPECT_EQ(control.Devices().Status().limits.maxAz, c.maxAz);
  t += kSecond * 2;
  Step(control, t, scene);
  TDeviceSent sent = control.Devices().Sent();
  ASSERT_TRUE(sent.position);
  EXPECT_NEAR(sent.aim.azimuth, 200, 0.1);
  EXPECT_NEAR(sent.aim.elevation, 10, 0.1);
  EXPECT_EQ(control.RotatorText(), "Rotator parked 200.0 10.0");

  // Within the lead time: at the rise azimuth.
  t = scene.pass.rise - 1.5 * kMinute;
  Step(control, t, scene);
  sent = control.Devices().Sent();
  // Where the pass is taken from the far side of the stop, it waits at the
  // stop, where following begins.
  const double riseAz = scene.Look()(scene.pass.rise).azimuth;
  const bool waitAtStop = sent.aim.azimuth == c.minAz || sent.aim.azimuth == c.maxAz;
  if (!waitAtStop) {
    EXPECT_NEAR(Az360(sent.aim.azimuth), riseAz, 0.1);
  }
  EXPECT_GE(sent.aim.azimuth, c.minAz);
  EXPECT_LE(sent.aim.azimuth, c.maxAz);
  EXPECT_EQ(control.RotatorText().rfind("Rotator waiting at ", 0), 0u) << control.RotatorText();

  // The pass crosses north.
  bool west = false, east = false, beyond = false;
  int steps = 0, followed = 0, unwinds = 0;
  double last = sent.aim.azimuth;
  for (t = scene.pass.rise + kSecond; t < scene.pass.set; t += 5 * kSecond) {
    Step(control, t, scene);
    const TLook look = scene.Look()(t);
    if (!look.visible) break;
    ++steps;
    sent = control.Devices().Sent();
    ASSERT_GE(sent.aim.azimuth, c.minAz);
    ASSERT_LE(sent.aim.azimuth, c.maxAz);
    // The one jump is the unwind planned before the rise, and says so.
    if (std::fabs(std::fabs(sent.aim.azimuth - last) - 360) < 20) {
      ++unwinds;
      EXPECT_EQ(control.RotatorText().rfind("Rotator unwinding ", 0), 0u) << control.RotatorText();
    } else {
      ASSERT_LT(std::fabs(sent.aim.azimuth - last), 20) << "a jump from " << last << " to " << sent.aim.azimuth;
    }
    last = sent.aim.azimuth;
    west |= look.azimuth > 270;
    east |= look.azimuth < 90;
    beyond |= sent.aim.azimuth < 0 || sent.aim.azimuth > 360;
    // Away from the stops it points at the satellite; at a stop it waits
    // for a satellite beyond it.
    const bool atStop = sent.aim.azimuth <= c.minAz + 0.05 || sent.aim.azimuth >= c.maxAz - 0.05;
    followed += atStop ? 0 : 1;
    if (!atStop) {
      EXPECT_NEAR(Az360(sent.aim.azimuth), look.azimuth, 0.1) << (t - scene.pass.rise) * 1440;
      EXPECT_NEAR(sent.aim.elevation, look.elevation, 0.1);
    }
  }
  ASSERT_TRUE(west && east) << "the pass does not cross north";
  EXPECT_EQ(beyond, c.minAz < 0 || c.maxAz > 360);
  EXPECT_GT(followed, steps / 2);  // it took the longer side of the stop
  // A rotator without overlap turns round once instead of waiting at the
  // stop for the rest of the pass.
  EXPECT_EQ(unwinds, c.maxAz - c.minAz < 361 ? 1 : 0);
  if (waitAtStop) {
    EXPECT_LT(c.maxAz - c.minAz, 361);  // only a rotator without overlap waits there
  }

  // After the pass: parked.
  t = scene.pass.set + kMinute;
  Step(control, t, scene);
  sent = control.Devices().Sent();
  EXPECT_NEAR(Az360(sent.aim.azimuth), 200, 0.1);
  EXPECT_NEAR(sent.aim.elevation, 10, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Limits, RotatorPass,
                         testing::Values(TRotatorCase{"WithOverlap", {}, -180, 450},
                                         TRotatorCase{"ZeroTo360", {"-C", "min_az=0,max_az=360"}, 0, 360}),
                         [](const testing::TestParamInfo<TRotatorCase>& p) { return std::string(p.param.what); });

// Between the program and a real daemon: passes every command on, but
// answers each frequency command with one line of 10 MB.
class TFloodingProxy {
public:
  explicit TFloodingProxy(int daemonPort) : daemonPort_(daemonPort) {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(listen_, 4);
    socklen_t len = sizeof a;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TFloodingProxy() {
    shutdown(listen_, SHUT_RDWR);
    thread_.join();
    close(listen_);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  // The client quit or closed the connection after it was flooded.
  bool Dropped() const { return dropped_; }


private:
  static bool SendAll(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      ssize_t n = send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<std::size_t>(n);
    }
    return true;
  }
  void Serve() {
    for (;;) {
      int client = accept(listen_, nullptr, nullptr);
      if (client < 0) return;
      int daemon = socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(static_cast<uint16_t>(daemonPort_));
      if (connect(daemon, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) Relay(client, daemon);
      close(daemon);
      close(client);
    }
  }
  // Both ways as the bytes come; a frequency command is answered here.
  void Relay(int client, int daemon) {
    const std::string flood = std::string(10 << 20, '1') + "\n";
    bool flooded = false;
    std::string line;
    char buf[4096];
    for (;;) {
      pollfd fds[2] = {{client, POLLIN, 0}, {daemon, POLLIN, 0}};
      if (poll(fds, 2, 5000) <= 0) return;
      if (fds[1].revents != 0) {
        ssize_t n = recv(daemon, buf, sizeof buf, 0);
        if (n <= 0 || !SendAll(client, std::string(buf, static_cast<std::size_t>(n)))) {
          // The daemon ends the connection when the client quits.
          if (flooded) dropped_ = true;
          return;
        }
      }
      if (fds[0].revents == 0) continue;
      ssize_t n = recv(client, buf, sizeof buf, 0);
      if (n <= 0) {
        if (flooded) dropped_ = true;
        return;
      }
      for (ssize_t k = 0; k < n; ++k) {
        line += buf[k];
        if (buf[k] != '\n') continue;
        if (line[0] == 'F' || line[0] == 'f') {
          flooded = true;
          if (!SendAll(client, flood)) {
            dropped_ = true;
            return;
          }
        } else if (!SendAll(daemon, line)) {
          return;
        }
        line.clear();
      }
    }
  }

  int daemonPort_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> dropped_{false};
  std::thread thread_;
};

// A daemon whose reply is a line longer than any reply: the link is
// refused and dropped, rather than read through for as long as it sends.
TEST(Devices, ALineLongerThanAnyReplyDropsTheLink) {
  TDaemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Ready());
  TFloodingProxy proxy(rigctld.Port());
  TRigLink link;
  const std::string error = link.Open({TLinkKind::Network, 0, "", 9600, proxy.Address()}, 1000);
  EXPECT_FALSE(link.IsOpen()) << link.Answer();
  EXPECT_EQ(error, "It sent a line longer than any reply.");
  for (int i = 0; i < 100 && !proxy.Dropped(); ++i) std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(proxy.Dropped());
}

TEST(Devices, ALostRadioGivesOneMessageTrackingGoesOnAndItReconnects) {
  TDaemon rigctld("rigctld");
  ASSERT_TRUE(rigctld.Ready());
  TPassScene scene;
  TRadioControl control(Settings(&rigctld, nullptr), {100ms, 3000ms});
  double t = scene.pass.rise + kMinute;
  Step(control, t, scene);
  t += 2 * kSecond;
  Step(control, t, scene);
  ASSERT_EQ(control.RadioText().rfind("Radio tracking", 0), 0u) << control.RadioText();

  // A radio that stops answering: the update returns before the device
  // thread is done with it, so the screen never waits for a device.
  kill(rigctld.Pid(), SIGSTOP);
  t += 2 * kSecond;
  control.Track(t, scene.sat, scene.site);
  t += 2 * kSecond;
  control.Track(t, scene.sat, scene.site);
  const TDeviceStatus busy = control.Devices().Status();
  EXPECT_LT(busy.done, busy.posted) << busy.radio;
  kill(rigctld.Pid(), SIGCONT);
  rigctld.Stop();  // and then it is gone altogether

  ASSERT_TRUE(Eventually(control, scene, t, [&] { return control.RadioText().find("lost") != std::string::npos; }))
      << control.RadioText();
  const std::string lost = control.RadioText();
  EXPECT_EQ(lost.rfind("Radio lost; retrying: ", 0), 0u) << lost;
  // Further tries while it is away do not change the message.
  const unsigned long tries = control.Devices().Status().radioTries;
  ASSERT_TRUE(Eventually(control, scene, t, [&] { return control.Devices().Status().radioTries >= tries + 2; }));
  EXPECT_EQ(control.RadioText(), lost);

  rigctld.Start();
  ASSERT_TRUE(rigctld.Ready());
  ASSERT_TRUE(Eventually(control, scene, t, [&] { return control.RadioText().rfind("Radio tracking", 0) == 0; }))
      << control.RadioText();
  Step(control, t += 2 * kSecond, scene);
  TRigLink reader;
  ASSERT_EQ(reader.Open({TLinkKind::Network, 0, "", 9600, rigctld.Address()}, 1000), "");
  double down = 0;
  ASSERT_EQ(reader.ReadDownlink(down), 0);
  EXPECT_NEAR(down, 145.8e6 * (1 - scene.RangeRate(t + 0.5 * kSecond) / kSpeedOfLight), 1);
}

TEST(Devices, ARadioThatIsNotThereSaysSoAndDisconnectCloses) {
  const int port = FreePort();
  TRadioSettings s;
  s.radio = {TLinkKind::Network, 0, "", 9600, "127.0.0.1:" + std::to_string(port)};
  TRadioControl control(s);
  control.Connect();
  ASSERT_TRUE(control.Devices().WaitHandled(3s));
  EXPECT_EQ(control.RadioText().rfind("Radio: ", 0), 0u) << control.RadioText();
  EXPECT_FALSE(control.Devices().Status().radioOpen);
  control.Disconnect();
  ASSERT_TRUE(control.Devices().WaitHandled(3s));
  EXPECT_EQ(control.RadioText(), "Radio disconnected");
}

}  // namespace
}  // namespace radiotest

namespace radiotest {
namespace {

TEST(Devices, ChangesSmallerThanTheStepsAreNotSent) {
  TDaemon rigctld("rigctld"), rotctld("rotctld");
  ASSERT_TRUE(rigctld.Ready() && rotctld.Ready());
  TPassScene scene;
  TRadioSettings s = Settings(&rigctld, &rotctld);
  s.freqStep = 500;
  s.angleStep = 5;
  TRadioControl control(s);
  TDeviceSent last;
  int freqChanges = 0, aimChanges = 0;
  for (double t = scene.pass.rise + 10 * kSecond; t < scene.pass.set - 10 * kSecond; t += 2 * kSecond) {
    Step(control, t, scene);
    const TDeviceSent sent = control.Devices().Sent();
    const TLook look = scene.Look()(t);
    const double down = 145.8e6 * (1 - look.rangeRate / kSpeedOfLight);
    ASSERT_LT(std::fabs(sent.downlinkHz - down), 500) << "held too long";
    if (last.downlink && sent.downlinkHz != last.downlinkHz) {
      ++freqChanges;
      ASSERT_GE(std::fabs(sent.downlinkHz - last.downlinkHz), 500);
    }
    if (sent.position && last.position && (sent.aim.azimuth != last.aim.azimuth || sent.aim.elevation != last.aim.elevation)) {
      ++aimChanges;
      ASSERT_TRUE(std::fabs(sent.aim.azimuth - last.aim.azimuth) >= 5 ||
                  std::fabs(sent.aim.elevation - last.aim.elevation) >= 5);
    }
    last = sent;
  }
  EXPECT_GT(freqChanges, 3);
  EXPECT_GT(aimChanges, 3);
}

}  // namespace
}  // namespace radiotest

namespace radiotest {
namespace {

TEST(Devices, ALostRotatorIsNoticedWhileItHasNothingNewToDo) {
  TDaemon rotctld("rotctld");
  ASSERT_TRUE(rotctld.Ready());
  TPassScene scene;
  TRadioControl control(Settings(nullptr, &rotctld), {100ms, 200ms});
  double t = scene.pass.rise - 10 * kMinute;  // parked, and staying so
  Step(control, t, scene);
  Step(control, t += kSecond, scene);
  ASSERT_EQ(control.RotatorText(), "Rotator parked 200.0 10.0");
  rotctld.Stop();
  ASSERT_TRUE(Eventually(control, scene, t, [&] { return control.RotatorText().rfind("Rotator lost; retrying: ", 0) == 0; }))
      << control.RotatorText();
  rotctld.Start();
  ASSERT_TRUE(rotctld.Ready());
  ASSERT_TRUE(Eventually(control, scene, t, [&] { return control.RotatorText() == "Rotator parked 200.0 10.0"; }))
      << control.RotatorText();
}

}  // namespace
}  // namespace radiotest
