#pragma once
#include "common/charset.h"
#include "platform/tv/inputline.h"

// An input line that lets only the characters of its set be typed.
class TFilterInputLine : public tv::TInputLine {
public:
  TFilterInputLine(const tv::TRect& bounds, int aMaxLen, const TCharSet& aAccepted)
      : TInputLine(bounds, aMaxLen), accepted(aAccepted) {}

  void HandleEvent(tv::TEvent& event) override;

protected:
  // Anything inserted by other roads than a key (a paste) is filtered too.
  bool InsertChar(char c) override;

  TCharSet accepted;
};
