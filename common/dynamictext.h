#pragma once
#include <string>

#include "platform/tv/statictext.h"

// A static text whose text the program replaces while the dialog is shown.
class TDynamicText : public tv::TStaticText {
public:
  TDynamicText(const tv::TRect& bounds, std::string aText) : TStaticText(bounds, std::move(aText)) {}

  virtual void SetText(std::string newText);
};
