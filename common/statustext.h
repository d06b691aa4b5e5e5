#pragma once
#include <string>
#include <string_view>

#include "common/helpctx.h"

// The status line's own text, shown in place of the hint while loading and
// saving. The desktop's help context 10000 makes the status line show it.

constexpr int kStatusTextWidth = 50;

void ShowStatusText(std::string_view text);
void ClearStatusText();
// What the status line shows for help context 10000.
const std::string& StatusText();

// A notice that stands on the status line in place of any hint, whatever
// has the focus, until it is cleared (an alert of the next passes window).
void ShowNotice(std::string_view text);
void ClearNotice();
const std::string& Notice();
