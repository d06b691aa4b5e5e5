#pragma once

#include <string>
#include <vector>

#include "platform/tv/formatstr.h"
#include "platform/tv/view.h"

namespace tv {

// Text that wraps at blanks inside its bounds. A carriage return (13,
// optionally followed by 10) starts a new line; a line that begins with
// character 3 is centred, wrapped pieces included.
class TStaticText : public TView {
public:
  TStaticText(const TRect& bounds, std::string text);

  void Draw() override;
  const TPalette& GetPalette() const override;
  virtual std::string GetText() const { return text; }

  // The screen lines the text gives at a width (what Draw shows).
  static std::vector<std::string> Layout(const std::string& text, int width);

protected:
  std::string text;
};

// A static text made from a format and its arguments (see FormatStr).
class TParamText : public TStaticText {
public:
  explicit TParamText(const TRect& bounds);
  TParamText(const TRect& bounds, std::string format, std::vector<TFormatArg> args);

  void SetText(std::string format, std::vector<TFormatArg> args);
  std::string GetText() const override { return FormatStr(text, args); }

private:
  std::vector<TFormatArg> args;
};

}  // namespace tv
