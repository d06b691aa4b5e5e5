#pragma once

#include <string>
#include <string_view>

// Printer codes are kept as text: the first character is the separator
// (normally "/") and the byte values follow in decimal, each closed by the
// separator, as in "/27/64/" for ESC "@". Empty pieces ("//") are allowed
// and give nothing.

enum class TCodeError {
  None,
  BadSeparator,   // the first character is a digit or a blank
  NotANumber,     // a piece holds something other than digits
  TooLarge,       // a value above 255
  Unclosed,       // the last value is not followed by the separator
};

struct TCodeCheck {
  TCodeError error = TCodeError::None;
  std::size_t position = 0;  // offset of the offending piece in the text
  explicit operator bool() const { return error == TCodeError::None; }
};

// Whether a code text can be sent as it stands.
TCodeCheck CheckCode(std::string_view code);

// The bytes a code sends. A code that does not pass CheckCode sends nothing
// at all: half a control sequence would make the printer swallow the text
// that follows it.
std::string CodeToBytes(std::string_view code);

// Notation of raw code bytes as the printer list stores them: "/" and then
// every byte's value followed by "/", leaving out blanks (they pad the
// list's fields). Empty bytes give "/"; the result is cut to the 255
// characters a code field holds, at a separator.
std::string BytesToCode(std::string_view bytes);

// A short English reason for a refused code, for the user.
std::string CodeErrorText(TCodeError error);
