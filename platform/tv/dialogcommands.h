#pragma once

#include <cstdint>

namespace tv {

// Commands of the file and directory dialogs.
enum : uint16_t {
  cmFileOpen = 800,
  cmFileReplace = 801,
  cmFileClear = 802,
  cmFileInit = 803,
  cmChangeDir = 804,
  cmRevert = 805,
  // Broadcasts inside the dialogs; infoPtr is the TFileRecord.
  cmFileFocused = 806,
  cmFileDoubleClicked = 807,
};

}  // namespace tv
