#pragma once
#include <string>

#include "platform/tv/statictext.h"

// A static text whose text the program replaces while the dialog is shown.
class TDynamicText : public tv::TStaticText {
public:
  TDynamicText(const tv::TRect& bounds, std::string text) : TStaticText(bounds, std::move(text)) {}

  virtual void SetText(std::string newText);
};
