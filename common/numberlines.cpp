/*
 * Carries numbers between a dialog's record and the text of its input lines, and refuses to let
 * the dialog end on a number out of range. The Valid checks are layered: the day and year lines
 * add their own rule to the integer line's, which hands on to the filter line's. A failed check
 * returns at once, so a line shows one message at a time. The day line reads the lines given to
 * Follow through plain pointers, so they must still exist when it is checked.
 */
#include "common/numberlines.h"

#include <cstring>
#include <string>
#include <utility>

#include "common/commands.h"
#include "common/messagebox.h"
#include "common/numberfield.h"
#include "orbit/timebase.h"

namespace {

// The checks that run when the user ends the dialog; Cancel and the plain
// validity check made on insertion leave the text alone.
bool ChecksRange(std::uint16_t command) {
  return command != tv::cmCancel && command != tv::cmValid;
}

// Gives false every time, so a Valid can report and refuse in one statement.
bool RangeFailure(tv::TInputLine& line, const std::string& message) {
  line.Select();
  MessageBox("\x03" + message, mfError | mfOKButton, hcNumberRange);
  line.SelectAll(true);
  return false;
}

}  // namespace

TLongInputLine::TLongInputLine(const tv::TRect& bounds, int aMaxLen, std::int32_t aMin,
                               std::int32_t aMax)
    : TFilterInputLine(bounds, aMaxLen, LongInputChars()), min(aMin), max(aMax) {}

// Text that is no number, such as a lone "-", also reads as 0; Valid parses the text itself to
// tell the two apart.
std::int32_t TLongInputLine::Value() const { return ParseLong(data).value_or(0); }

void TLongInputLine::GetData(void* rec) {
  std::int32_t value = Value();
  std::memcpy(rec, &value, sizeof value);
}

void TLongInputLine::SetData(const void* rec) {
  std::int32_t value;
  std::memcpy(&value, rec, sizeof value);
  SetText(LongFieldText(value));
  SelectAll(true);
}

bool TLongInputLine::Valid(std::uint16_t command) {
  if (ChecksRange(command)) {
    // The 0 is written into the line and then checked like typed text, so an empty line whose
    // minimum is 1 is still refused.
    if (data.empty()) SetText("0");
    auto value = ParseLong(data);
    if (!value || *value < min || *value > max) return RangeFailure(*this, LongRangeMessage(min, max));
  }
  return TFilterInputLine::Valid(command);
}

bool TDayInputLine::Valid(std::uint16_t command) {
  // Run first, so the day is known to be a number from 1 to 31 before the month is consulted.
  if (!TLongInputLine::Valid(command)) return false;
  if (!ChecksRange(command) || month_ == nullptr) return true;
  // An unknown year counts as a leap year: the year field names its fault.
  int year = year_ != nullptr ? YearFromTwoDigits(year_->Value()) : -1;
  int days = DaysInMonth(year < 0 ? 2000 : year, month_->Value());
  // Day 31 with month 4 passes the check above but fails here, with 30 as the upper bound in the
  // message.
  if (Value() > days) return RangeFailure(*this, LongRangeMessage(1, days));
  return true;
}

TYearInputLine::TYearInputLine(const tv::TRect& bounds, std::string aMessage)
    : TLongInputLine(bounds, 2, 0, 99), message(std::move(aMessage)) {}

bool TYearInputLine::Valid(std::uint16_t command) {
  // The year's own message first: it names every year the field takes.
  if (ChecksRange(command)) {
    auto value = ParseLong(data.empty() ? std::string("0") : data);
    // 45 lies within the base's 0 to 99 and would pass there. Text that is no number is left to
    // the base check.
    if (value && YearFromTwoDigits(*value) < 0) return RangeFailure(*this, message);
  }
  return TLongInputLine::Valid(command);
}

TRealInputLine::TRealInputLine(const tv::TRect& bounds, int aMaxLen, double aMin, double aMax,
                               int aDecimals)
    : TFilterInputLine(bounds, aMaxLen, RealInputChars()),
      min(aMin),
      max(aMax),
      decimals(RealFieldDecimals(aDecimals, aMaxLen)) {}

double TRealInputLine::Value() const { return ParseReal(data).value_or(0.0); }

void TRealInputLine::GetData(void* rec) {
  double value = Value();
  std::memcpy(rec, &value, sizeof value);
}

void TRealInputLine::SetData(const void* rec) {
  double value;
  std::memcpy(&value, rec, sizeof value);
  // The text is cut to the line's length: 1234.5 with length 5 and two decimals shows "1234.",
  // which reads back as 1234.
  SetText(RealFieldText(value, maxLen, decimals));
  SelectAll(true);
}

bool TRealInputLine::Valid(std::uint16_t command) {
  if (ChecksRange(command)) {
    if (data.empty()) SetText("0");
    auto value = ParseReal(data);
    if (!value || *value < min || *value > max)
      return RangeFailure(*this, RealRangeMessage(min, max, maxLen, decimals));
  }
  return TFilterInputLine::Valid(command);
}
