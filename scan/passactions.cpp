/*
 * Hands pass events to a sink, in the order given. The sink decides how a bell, a notice or a
 * command is carried out, so the choice of action here does not depend on the window. An event
 * whose action is not set up is skipped, and the events after it still run.
 */
#include "scan/passactions.h"

#include <cmath>
#include <cstdio>

#include "orbit/numeric.h"
#include "platform/dos/spawn.h"
#include "scan/nextpassrows.h"

int TSpawnActionSink::Start(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
  // Reaping is tied to starting: this class does it at no other moment.
  dos::ReapSpawned();
  return dos::Spawn(command, environment);
}

namespace {

// How long a notice of a command that could not start stands.
constexpr double kNoticeDays = 30.0 / 86400;

std::string OneDecimal(double radians) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", radians * kRadToDeg);
  return buf;
}

}  // namespace

// %g drops needless zeros: 5 gives "5 min", 2.5 gives "2.5 min". An unknown azimuth is written as
// 0.
std::string AlertNotice(const std::string& name, double minutes, double azimuth) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s AOS in %g min at az %.0f", name.substr(0, 20).c_str(), minutes,
                std::isfinite(azimuth) ? azimuth * kRadToDeg : 0.0);
  return buf;
}

void RunPassActions(const std::vector<TPassEvent>& events, const TNextPasses& passes,
                    const TPassAlertSettings& settings, TPassActionSink& sink,
                    const std::function<std::string(int)>& catalogOf) {
  for (const TPassEvent& e : events) {
    const TSatElements& sat = passes.Satellite(e.satellite).Source();
    if (e.kind == TPassEvent::TKind::Alert) {
      // Zero or negative minutes turn alerts off, even when such an event arrives.
      if (settings.alertMinutes <= 0) continue;
      sink.Bell();
      // It stands until the AOS it tells of.
      sink.Notice(AlertNotice(sat.Name.Str(), settings.alertMinutes, e.azimuth), e.time);
      continue;
    }
    const bool aos = e.kind == TPassEvent::TKind::Aos;
    const std::vector<std::string>& command = aos ? settings.onAos : settings.onLos;
    if (command.empty()) continue;
    std::vector<std::string> env = {std::string("OWT_EVENT=") + (aos ? "AOS" : "LOS"),
                                    "OWT_SATELLITE=" + sat.Name.Str(),
                                    "OWT_CATALOG=" + (catalogOf ? catalogOf(e.satellite) : sat.Catalog.Str()),
                                    "OWT_TIME=" + IsoTenths(e.time),
                                    "OWT_AZIMUTH=" + OneDecimal(e.azimuth),
                                    "OWT_ELEVATION=" + OneDecimal(e.elevation)};
    // The notice ends thirty seconds after the event's own time, not after the failed start.
    // front() needs the test for an empty command above.
    if (int rc = sink.Start(command, env); rc != 0)
      sink.Notice("Cannot start " + command.front().substr(0, 30), e.time + kNoticeDays);
  }
}
