#pragma once
// "Edit General Graphics Colors": the text-mode dialog, opened from the
// main menu, that sets the colours of the track screen's frames, help box,
// time box and site windows.
#include <array>
#include <cstdint>

#include "platform/tv/dialog.h"
#include "store/params.h"

class TColorField;

inline constexpr int kGraphicsColorRows = 13;

class TGraphicsColorsDialog : public tv::TDialog {
 public:
  // Filled from the parameter record.
  explicit TGraphicsColorsDialog(const TParams& params);
  // Sets the fields' colours in the program's record.
  void Store() const;

  const TParams& Record;
  std::array<TColorField*, kGraphicsColorRows> fields{};
};

// Runs the dialog on the program's record; unless it ends with Cancel the
// colours are set in it. True when they were.
bool EditGraphicsColors();
