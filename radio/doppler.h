#pragma once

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
};

struct TTuningPlan {
  TFreqUnit unit = TFreqUnit::MHz;
  TFreqSource downlink = TFreqSource::Freq1;
  TFreqSource uplink = TFreqSource::Freq2;
};

// The radio's frequencies for the satellite's Frequency 1 and 2 (in the
// plan's unit): shifted by rangeRate while inPass, nominal otherwise. A
// source of None, or a frequency of 0 or less, leaves that channel unset.
TTuning Tune(const TTuningPlan& plan, double freq1, double freq2, bool inPass, double rangeRate);

// Whether a new value differs enough from the last one sent to be worth
// sending; nothing sent yet is always worth it.
bool WorthSending(bool sent, double last, double now, double step);
