#pragma once
#include <cstdint>
#include <string>

#include "common/filterline.h"

// An integer field: minus sign and digits only, checked against Min..Max
// before the dialog may close. Its data is a 32-bit signed integer.
class TLongInputLine : public TFilterInputLine {
public:
  TLongInputLine(const tv::TRect& bounds, int maxLen, std::int32_t min, std::int32_t max);

  std::size_t DataSize() override { return sizeof(std::int32_t); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  bool Valid(std::uint16_t command) override;

  // The data as a number: what the text holds (0 when it holds none), and
  // SetData with it.
  std::int32_t Value() const;
  void SetValue(std::int32_t value) { SetData(&value); }

  std::int32_t min, max;
};

// What every two-digit year field says of a year it refuses.
inline constexpr char kYearRangeMessage[] = "Year must be from 00 to 37 or 70 to 99.";

// A day of the month: 1..31, and no more than the month in the dialog's
// month field has in its year field's year (02/31 is refused rather than
// becoming 03/03).
class TDayInputLine : public TLongInputLine {
public:
  TDayInputLine(const tv::TRect& bounds, int aMaxLen) : TLongInputLine(bounds, aMaxLen, 1, 31) {}
  void Follow(const TLongInputLine* month, const TLongInputLine* year) {
    month_ = month;
    year_ = year;
  }
  bool Valid(std::uint16_t command) override;

private:
  const TLongInputLine* month_ = nullptr;
  const TLongInputLine* year_ = nullptr;
};

// A two-digit year: 0..37 for 2000..2037 and 70..99 for 1970..1999, the
// years the time base holds. The years between are refused with the field's
// own message rather than quietly becoming other years.
class TYearInputLine : public TLongInputLine {
public:
  TYearInputLine(const tv::TRect& bounds, std::string message);

  bool Valid(std::uint16_t command) override;

  std::string message;
};

// A real field: minus sign, point and digits, checked against Min..Max and
// shown with a fixed number of decimals. Its data is an 8-byte real.
class TRealInputLine : public TFilterInputLine {
public:
  TRealInputLine(const tv::TRect& bounds, int maxLen, double min, double max, int decimals);

  std::size_t DataSize() override { return sizeof(double); }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  bool Valid(std::uint16_t command) override;

  double Value() const;
  void SetValue(double value) { SetData(&value); }

  double min, max;
  int decimals;
};
