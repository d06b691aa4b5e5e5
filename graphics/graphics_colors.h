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
  explicit TGraphicsColorsDialog(TParams& params);
  // Writes the fields back into the parameter record.
  void Store() const;

  TParams& Record;
  std::array<TColorField*, kGraphicsColorRows> fields{};
};

// Runs the dialog on the desktop; unless it ends with Cancel the colours are
// stored in params. True when they were.
bool EditGraphicsColors(TParams& params);
