/*
 * Ties a satellite's two frequencies to a transmitter and keeps that choice in the settings under
 * its catalog number. ChooseTransmitter derives the frequencies from the record's link plan and
 * stores the choice, ChooseMissingTransmitters does so for satellites that have nothing set, and
 * SatWork later looks the kept choice up in the table. Without a positive catalog number the
 * frequencies can still be set, but no choice is stored or found.
 */
#include "radio/transmitter_choice.h"

#include <cstdio>

#include "store/extsettings.h"
#include "store/satcollection.h"
#include "store/satellite.h"
#include "store/transmitter.h"

namespace {

void SetSource(TSatellite& sat, TFreqSource source, double value) {
  if (source == TFreqSource::Freq1) sat.Freq1 = value;
  if (source == TFreqSource::Freq2) sat.Freq2 = value;
}

// A high end of 0 means a single frequency: 145800000 prints as 145.8000, while a real range
// prints with three decimals.
std::string Mhz(double low, double high) {
  char buf[40];
  if (low <= 0) return "-";
  if (high > low) std::snprintf(buf, sizeof buf, "%.3f-%.3f", low / 1e6, high / 1e6);
  else std::snprintf(buf, sizeof buf, "%.4f", low / 1e6);
  return buf;
}

// Cuts as well as fills, so a long description cannot push the later columns out of line.
std::string Padded(std::string s, std::size_t n) {
  if (s.size() > n) s.resize(n);
  s.append(n - s.size(), ' ');
  return s;
}

}  // namespace

void ChooseTransmitter(TSatellite& sat, const TTransmitter& t, const TTuningPlan& plan, TExtSettings& ini) {
  const long n = FullCatalogNumber(sat);
  TSatRadio radio = n > 0 ? ReadSatRadio(ini, n) : TSatRadio{};
  const TLinkPlan link = LinkPlanOf(t, radio.tone);
  // A point tuned on another transmitter means nothing on this one.
  if (radio.transmitter != t.uuid) radio.point = 0;
  const double down = link.linear ? PointWithin(link, radio.point) : t.downlinkLow;
  // Derived from the downlink point just settled, so both frequencies belong to the same spot in
  // the passband.
  const double up = link.linear ? UplinkFor(link, down) : t.uplinkLow;
  const double scale = HzPerUnit(plan.unit);
  SetSource(sat, plan.downlink, down / scale);
  SetSource(sat, plan.uplink, up / scale);
  if (n <= 0) return;
  // The settings read above are written back with the new choice, so the user's tone is kept.
  radio.transmitter = t.uuid;
  WriteSatRadio(ini, n, radio);
}

int ChooseMissingTransmitters(TSatCollection& list, const TTransmitterTable& table, const TTuningPlan& plan,
                              TExtSettings& ini) {
  int chosen = 0;
  for (int i = 0; i < list.Count(); ++i) {
    TSatellite& sat = *list.SatAt(i);
    const long n = FullCatalogNumber(sat);
    if (n <= 0 || sat.Freq1 != 0 || sat.Freq2 != 0 || !ReadSatRadio(ini, n).transmitter.empty()) continue;
    const auto offered = table.Offered(n);
    // Only the first one offered is looked at; if it is not active the satellite is passed over.
    if (offered.empty() || !offered.front()->Active()) continue;
    ChooseTransmitter(sat, *offered.front(), plan, ini);
    ++chosen;
  }
  return chosen;
}

std::string TransmitterLine(const TTransmitter& t, int width) {
  std::string line = Padded(t.description.empty() ? t.type : t.description, 24) + " " + Padded(t.mode, 6) + " " +
                     Padded(Mhz(t.downlinkLow, t.downlinkHigh), 15) + " " + Padded(Mhz(t.uplinkLow, t.uplinkHigh), 15);
  // The blanks are as wide as the mark, so "dead" stays in its column.
  line += t.Linear() && t.invert ? " inv" : "    ";
  if (!t.Active()) line += " dead";
  while (!line.empty() && line.back() == ' ') line.pop_back();
  // A negative width leaves the line whole.
  if (width >= 0 && line.size() > static_cast<std::size_t>(width)) line.resize(static_cast<std::size_t>(width));
  return line;
}

TSatWork SatWork(const TSatellite& sat, const TTransmitterTable& table, const TExtSettings* ini) {
  TSatWork w;
  w.catalogNumber = FullCatalogNumber(sat);
  if (w.catalogNumber <= 0 || ini == nullptr) return w;
  w.radio = ReadSatRadio(*ini, w.catalogNumber);
  if (w.radio.transmitter.empty()) return w;
  if (const TTransmitter* t = table.Find(w.catalogNumber, w.radio.transmitter)) {
    // If the table no longer has the transmitter, chosen stays false though the radio settings are
    // filled in.
    w.chosen = true;
    w.plan = LinkPlanOf(*t, w.radio.tone);
  }
  return w;
}
