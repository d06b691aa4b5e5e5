#pragma once

#include <string>

#include "radio/transponder.h"

// Doppler tuning: what the radio is set to for a satellite's frequencies
// at a range rate. Pure functions, std only.

// The unit the satellite database keeps its frequencies in; radios want Hz.
enum class TFreqUnit { Hz = 0, kHz = 1, MHz = 2 };

// Which of a satellite's two frequencies feeds a radio channel.
enum class TFreqSource { None = 0, Freq1 = 1, Freq2 = 2 };

double HzPerUnit(TFreqUnit unit);

// What the ground receives from a transmitter at f Hz receding at rangeRate
// km/s: f (1 - rr/c).
double DownlinkHz(double f, double rangeRate);
// What the ground must send so that a receiver receding at rangeRate km/s
// hears f Hz: f (1 + rr/c).
double UplinkHz(double f, double rangeRate);

struct TTuning {
  bool downlink = false;  // a downlink frequency is set
  bool uplink = false;
  double downlinkHz = 0;
  double uplinkHz = 0;
  // The chosen transmitter's modes (hamlib's names; empty sends none) and
  // CTCSS tone (0 for none).
  std::string downMode, upMode;
  double tone = 0;
  // A linear transponder: the downlink point at the satellite, and what
  // turns it into the radio's frequencies. The device thread owns the point
  // from the first tuning of a serial on, so the dial can move it.
  bool linear = false;
  TLinkPlan link;
  double point = 0;
  unsigned long pointSerial = 0;
  double downFactor = 1, upFactor = 1;  // the Doppler factors in force
  double downOffset = 0, upOffset = 0;  // Hz, the satellite's frequency error
};

struct TTuningPlan {
  TFreqUnit unit = TFreqUnit::MHz;
  TFreqSource downlink = TFreqSource::Freq1;
  TFreqSource uplink = TFreqSource::Freq2;
};

// The radio's frequencies for the satellite's Frequency 1 and 2 (in the
// plan's unit): shifted by rangeRate while inPass, nominal otherwise. A
// source of None, or a frequency of 0 or less, leaves that channel unset.
// Each link gets the Doppler shift only where `links` says so; the offsets
// (Hz) are added to the nominal frequencies before the shift.
TTuning Tune(const TTuningPlan& plan, double freq1, double freq2, bool inPass, double rangeRate,
             TDopplerLinks links = TDopplerLinks::Both, double downOffset = 0, double upOffset = 0);

// The Doppler factors of a range rate for the links that get the shift.
double DownlinkFactor(double rangeRate, bool shifted);
double UplinkFactor(double rangeRate, bool shifted);

// A linear transponder tuned to a point: the downlink (point + offset)
// times its factor, the uplink the mapped point (+ offset) times its.
void TuneToPoint(TTuning& t, double point);
// The point a downlink frequency on the radio's dial stands for, under the
// factor and offset of t, brought within the passband.
double PointOfDial(const TTuning& t, double dialHz);

// Whether a new value differs enough from the last one sent to be worth
// sending; nothing sent yet is always worth it.
bool WorthSending(bool sent, double last, double now, double step);
