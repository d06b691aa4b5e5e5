#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scan/nextpasses.h"
#include "store/passalerts.h"

// What the next passes window does when the clock passes an alert time, an
// AOS or a LOS: the alert rings the bell and puts a notice on the status
// line; AOS and LOS start the command of ON_AOS or ON_LOS, never waiting
// for it. Its environment tells it of the pass:
//   OWT_EVENT      AOS or LOS
//   OWT_SATELLITE  the satellite's name
//   OWT_CATALOG    its catalog number
//   OWT_TIME       the time of the event, ISO 8601 UTC to the tenth of a second
//   OWT_AZIMUTH    degrees from north, one decimal
//   OWT_ELEVATION  degrees, one decimal

class TPassActionSink {
public:
  virtual ~TPassActionSink() = default;
  virtual void Bell() = 0;
  // A notice for the status line, to stand until day number until.
  virtual void Notice(const std::string& text, double until) = 0;
  // Starts the command with the environment entries; 0 or a DOS code.
  virtual int Start(const std::vector<std::string>& command, const std::vector<std::string>& environment) = 0;
};

// The spawn path of platform/dos; the bell and the notice do nothing.
class TSpawnActionSink : public TPassActionSink {
public:
  void Bell() override {}
  void Notice(const std::string&, double) override {}
  int Start(const std::vector<std::string>& command, const std::vector<std::string>& environment) override;
};

void RunPassActions(const std::vector<TPassEvent>& events, const TNextPasses& passes,
                    const TPassAlertSettings& settings, TPassActionSink& sink,
                    const std::function<std::string(int)>& catalogOf = {});

// catalogOf gives a satellite's whole catalog number (by its index in the
// set); without it the record's five characters are given.

// The status-line notice of an alert.
std::string AlertNotice(const std::string& name, double minutes, double azimuth);
