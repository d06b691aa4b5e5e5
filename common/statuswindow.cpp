#include "common/statuswindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/dynamictext.h"
#include "platform/tv/program.h"
#include "platform/tv/screen.h"
#include "platform/tv/window.h"

namespace {

class TStatusWindow : public tv::TWindow {
public:
  explicit TStatusWindow(const std::array<std::string_view, kStatusWindowSlots>& text)
      : TWindow(tv::TRect(0, 0, 50, 7), "[ SYSTEM STATUS ]", tv::wnNoNumber) {
    options |= tv::ofCentered;
    // Work goes on in the view that had the focus; this window only reports,
    // and it closes when the work ends, not when the user asks.
    options &= ~tv::ofSelectable;
    flags = 0;
    for (int i = 0; i < kStatusWindowSlots; ++i) {
      lines[i] = new TDynamicText(tv::TRect(1, i + 1, 49, i + 2), std::string(text[i]));
      Insert(lines[i]);
    }
  }
  std::array<TDynamicText*, kStatusWindowSlots> lines{};
};

struct TSlot {
  TStatusWindow* window = nullptr;
  tv::TView* focused = nullptr;
};

int depth = 0;
std::array<TSlot, kStatusWindowSlots> slots;

TSlot* TopSlot() {
  if (depth < 1 || depth > kStatusWindowSlots) return nullptr;
  return &slots[depth - 1];
}

bool InDesktop(tv::TView* view) {
  tv::TDeskTop* desk = tv::TProgram::deskTop;
  if (desk == nullptr || view == nullptr) return false;
  const auto& subs = desk->Subviews();
  return std::find(subs.begin(), subs.end(), view) != subs.end();
}

}  // namespace

void OpenStatusWindow(std::string_view line1, std::string_view line2, std::string_view line3,
                      std::string_view line4, std::string_view line5) {
  ++depth;
  // Opens past the last slot are counted, so every close still pairs with
  // its open, but not shown.
  TSlot* slot = TopSlot();
  tv::TDeskTop* desk = tv::TProgram::deskTop;
  if (slot == nullptr || desk == nullptr) return;
  *slot = TSlot{};
  auto* window = new TStatusWindow({line1, line2, line3, line4, line5});
  slot->focused = desk->Current();
  slot->window = window;
  desk->Insert(window);
  if (slot->focused && desk->Current() != slot->focused) slot->focused->Select();
  tv::TScreen::Flush();
}

void SetStatusLine(std::string_view text, int n) {
  TSlot* slot = TopSlot();
  if (slot == nullptr || slot->window == nullptr || n < 1 || n > kStatusWindowSlots) return;
  slot->window->lines[n - 1]->SetText(std::string(text));
  tv::TScreen::FlushSoon();
}

void CloseStatusWindow() {
  if (depth == 0) return;
  if (TSlot* slot = TopSlot(); slot != nullptr && slot->window != nullptr) {
    delete slot->window;
    // The view that had the focus may be gone by now (a dialog closed while
    // its job's window stayed open); only a view still there gets it back.
    if (InDesktop(slot->focused)) slot->focused->Select();
    *slot = TSlot{};
    tv::TScreen::Flush();
  }
  --depth;
}

int StatusWindowDepth() { return depth; }

void ResetStatusWindows() {
  depth = 0;
  slots.fill(TSlot{});
}
