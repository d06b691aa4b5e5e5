/*
 * Lays out and paints the time box, turning a UTC time and a stepping interval into ten small text
 * panes. SetValues stores the values, formats them into Texts and repaints the fields whose text
 * differs from what was last drawn, as remembered in shown_. A change of colour or selection
 * leaves the texts equal, so it needs RedrawFields or DrawAll instead.
 */
#include "graphics/timewindow.h"

#include <cstdio>

#include "graphics/tracked.h"
#include "platform/bgi/graph.h"

namespace {

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace

// The braces fill year, month, day in that order, and higher field numbers stand further left: {7,
// 8, 9} puts the day leftmost.
TDateFields DateFields(int dateFormat) {
  switch (dateFormat) {
    case 1: return {7, 8, 9};  // day, month, year
    case 2: return {9, 8, 7};  // year, month, day
    default: return {7, 9, 8};  // month, day, year
  }
}

TTimeWindow::TTimeWindow(const TTrackInputs& inputs, int x, int y, int aK)
    : Inputs(inputs), k(static_cast<std::uint8_t>(aK)) {
  Origin = {x, y};
  ComputeLayout();
}

void TTimeWindow::ComputeLayout() {
  BoxWidth = 216 * k;
  BoxHeight = 8 * k + 25;
  Box = std::make_unique<TPane>(Origin.x, Origin.y, BoxWidth, BoxHeight, 2, TPane::kRaised,
                                ParamColor(Inputs.params, kTrackTimeBoxColor));
  int x = Origin.x + 6;
  const int y = Origin.y + 14;
  // Runs from the leftmost field to the rightmost, with a gap before the hour (6) and the sign
  // (3). For k = 2 the date fields start 6, 46 and 86 pixels into the box, the hour at 142 and the
  // sign at 278.
  for (int field = kTimeFields - 1; field >= 0; --field) {
    if (field == 6 || field == 3) x += 8 * k;
    int width = field == 3 ? 8 * k + 8 : 16 * k + 8;
    FieldPos[field] = {x, y};
    FieldSize[field] = {width, 8 * k + 8};
    Panes[field] = std::make_unique<TTextPane>(x, y, width, 8 * k + 8, 1, TPane::kSunken,
                                               ParamColor(Inputs.params, kTrackTimeBoxColor), Texts[field], 4, 4,
                                               FieldColor(field), k);
    x += width;
  }
  // Relative to the box, because DrawAll makes the box the viewport before writing the labels.
  LabelPos = {TPixel{FieldPos[9].x - Origin.x, 2}, TPixel{FieldPos[6].x - Origin.x, 4},
              TPixel{FieldPos[3].x - Origin.x, 4}};
}

std::uint8_t TTimeWindow::FieldColor(int field) const {
  return field == Selected ? ParamColor(Inputs.params, kTrackTimeBoxHiliteColor)
                           : ParamColor(Inputs.params, kTrackTimeBoxTextColor);
}

void TTimeWindow::FormatTexts() {
  TTimeRec shown = time_;
  // Only the copy is converted; time_ stays in UTC.
  if (!Inputs.params.TimeUtc) LocalTimeRec(time_, Inputs.zoneOffset, shown);
  const TDateFields date = DateFields(Inputs.params.DateFormat);
  Texts[date.year] = TwoDigits(TwoDigitsFromYear(shown.Year));
  // The record's months count from 0, its days are shown as they are.
  Texts[date.month] = TwoDigits(shown.Month + 1);
  Texts[date.day] = TwoDigits(shown.Day);
  Texts[6] = TwoDigits(shown.Hour);
  Texts[5] = TwoDigits(shown.Min);
  Texts[4] = TwoDigits(shown.Sec);
  // In real time the interval and its sign are blanked.
  if (Inputs.params.TrackRealTime) {
    for (int f = 0; f <= 3; ++f) Texts[f].assign(1, ' ');
  } else {
    Texts[3].assign(1, backward_ ? '-' : '+');
    Texts[2] = TwoDigits(interval_.Hour);
    Texts[1] = TwoDigits(interval_.Min);
    Texts[0] = TwoDigits(interval_.Sec);
  }
}

void TTimeWindow::SetValues(const TTimeRec& time, const TTimeRec& interval, bool backward) {
  time_ = time;
  interval_ = interval;
  backward_ = backward;
  FormatTexts();
  RefreshFields();
}

void TTimeWindow::DrawField(int field) {
  TTextPane& pane = *Panes[field];
  pane.Text = Texts[field];
  pane.TextColor = FieldColor(field);
  pane.Fill = ParamColor(Inputs.params, kTrackTimeBoxColor);
  pane.Draw();
  // Remembered so that RefreshFields can skip this field until its text changes.
  shown_[field] = Texts[field];
}

void TTimeWindow::RefreshFields() {
  for (int f = 0; f < kTimeFields; ++f)
    if (Texts[f] != shown_[f]) DrawField(f);
}

void TTimeWindow::RedrawFields() {
  for (int f = 0; f < kTimeFields; ++f) DrawField(f);
}

void TTimeWindow::DrawAll() {
  Box->Fill = ParamColor(Inputs.params, kTrackTimeBoxColor);
  Box->Draw();
  bgi::SetViewPort(Origin.x, Origin.y, Origin.x + BoxWidth - 1, Origin.y + BoxHeight - 1, true);
  bgi::SetWriteMode(bgi::CopyPut);
  bgi::SetTextStyle(bgi::kDefaultFont, bgi::kHorizDir, 1);
  bgi::SetColor(ParamColor(Inputs.params, kTrackTimeBoxLabelColor));
  bgi::OutTextXY(LabelPos[0].x, LabelPos[0].y, "DATE");
  bgi::OutTextXY(LabelPos[1].x, LabelPos[1].y, Inputs.params.TimeUtc ? "TIME [UTC]" : "TIME [LOCAL]");
  bgi::OutTextXY(LabelPos[2].x, LabelPos[2].y, "INTERVAL");
  // Painting the box has covered the fields, so all ten are drawn, changed or not.
  RedrawFields();
}

void TTimeWindow::Select(int index) {
  Selected = static_cast<std::uint8_t>(index);
  RedrawFields();
}
