#pragma once

#include <string>
#include <string_view>

#include "platform/tv/view.h"

namespace tv {

// A one-line text editor with a maximum length. Its data is the text as a
// NUL-terminated buffer of maxLen + 1 bytes. Typing replaces a selection;
// Ins switches between inserting and overwriting; Ctrl-Y clears the line;
// Shift with the cursor keys selects. Nothing typed or set ever makes the
// text longer than maxLen: a long paste simply stops at the limit. Control
// characters are never inserted; other bytes, including 128..255, are.
class TInputLine : public TView {
public:
  TInputLine(const TRect& bounds, int maxLen);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void SetState(uint16_t aState, bool enable) override;

  size_t DataSize() override { return static_cast<size_t>(maxLen) + 1; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  const std::string& Text() const { return data; }
  // Sets the text, cut to maxLen, and puts the cursor at its end.
  void SetText(std::string_view text);
  void SelectAll(bool enable);
  int MaxLen() const { return maxLen; }

  int curPos = 0;
  int firstPos = 0;
  int selStart = 0;
  int selEnd = 0;

protected:
  // A character typed at the cursor; false when refused.
  virtual bool InsertChar(char c);
  std::string data;
  int maxLen;

private:
  int anchor = 0;  // the fixed end of a selection made with Shift
  void DeleteSelect();
  void AdjustFirst();
  int MousePos(const TEvent& event) const;
  bool CanScroll(int delta) const;
};

}  // namespace tv
