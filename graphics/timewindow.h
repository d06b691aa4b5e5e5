#pragma once
// The time box of the track screen: date, time and the stepping interval in
// ten fields, numbered from the right (0 = interval seconds) to the left
// (9 = the first date field).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/pane.h"
#include "graphics/trackinputs.h"
#include "orbit/timebase.h"

inline constexpr int kTimeFields = 10;

// The field that holds the year, month or day for the date order.
struct TDateFields {
  int year, month, day;
};
TDateFields DateFields(int dateFormat);

class TTimeWindow {
 public:
  // Placed at (x, y), the top-left corner of the bottom window's client;
  // k is the text size: 2 up to 480 rows, else 3.
  TTimeWindow(const TTrackInputs& inputs, int x, int y, int k);
  // The window keeps the inputs: a temporary would not outlive it.
  TTimeWindow(const TTrackInputs&& inputs, int x, int y, int k) = delete;
  virtual ~TTimeWindow() = default;

  // time in UTC parts; backward says the interval runs back in time.
  virtual void SetValues(const TTimeRec& time, const TTimeRec& interval, bool backward);
  virtual void RefreshFields();
  virtual void FormatTexts();
  virtual void DrawAll();
  virtual void RedrawFields();
  virtual void ComputeLayout();
  virtual void Select(int index);

  const TTrackInputs& Inputs;
  std::array<std::string, kTimeFields> Texts;
  std::array<std::unique_ptr<TTextPane>, kTimeFields> Panes;
  std::unique_ptr<TPane> Box;
  std::uint8_t k;
  std::array<TPixel, kTimeFields> FieldPos;
  std::array<TPixel, 3> LabelPos;  // DATE, TIME, INTERVAL; relative to the box
  TPixel Origin;
  std::array<TPixel, kTimeFields> FieldSize;
  std::int32_t BoxWidth = 0, BoxHeight = 0;
  std::uint8_t Selected = 0;

 private:
  void DrawField(int field);
  std::uint8_t FieldColor(int field) const;

  TTimeRec time_, interval_;
  bool backward_ = false;
  std::array<std::string, kTimeFields> shown_;
};
