#pragma once

#include <cstdint>
#include <string>

#include "platform/tv/object.h"

namespace tv {
class TStream;
}

// The printer definition: the codes a printer needs and the page setup.
// One definition is current for the whole program (CurrentPrinterDef); it
// is kept in "printer.def" as stream object 5001.

inline constexpr std::uint16_t kPrinterDefType = 5001;
inline constexpr std::size_t kCodesBlockSize = 2322;
inline constexpr std::size_t kPageSetupSize = 46;
// Type number, codes block, page setup.
inline constexpr std::size_t kPrinterDefFileSize = 2 + kCodesBlockSize + kPageSetupSize;
inline constexpr std::size_t kMaxCodeLength = 255;

// Lines and characters per inch accepted for a spacing or width.
inline constexpr int kMinPerInch = 1;
inline constexpr int kMaxPerInch = 24;

// Field order is the order of the stored codes block and of the Printer
// Codes dialog's controls.
struct TPrinterCodes {
  std::string normalSpacing;
  std::int32_t normalLpi = 6;
  std::string narrowSpacing;
  std::int32_t narrowLpi = 8;
  std::string normalWidth;
  std::int32_t normalCpi = 10;
  std::string narrowWidth;
  std::int32_t narrowCpi = 16;
  std::string init;
  std::string reset;
  std::string boldOn;
  std::string boldOff;
  std::string formFeed = "/12/";
  std::int16_t ibmBoxChars = 0;  // kept and edited; no printout uses it

  bool operator==(const TPrinterCodes&) const = default;
};

enum : std::int16_t { kNormal = 0, kNarrow = 1 };
enum : std::int16_t { kFormFeed = 0, kLineFeed = 1 };

struct TPageSetup {
  std::int16_t lineSpacing = kNormal;
  std::int16_t charWidth = kNormal;
  double pageWidth = 8.5;  // inches
  double pageLength = 11.0;
  double leftMargin = 0.25;
  double topMargin = 0.5;
  double bottomMargin = 1.0;
  std::int16_t formAdvance = kFormFeed;

  bool operator==(const TPageSetup&) const = default;
};

class TPrinterDef : public tv::TObject {
public:
  TPrinterCodes codes;
  TPageSetup page;

  bool operator==(const TPrinterDef& o) const { return codes == o.codes && page == o.page; }

  // Stream object 5001: the codes block, then the page setup, field by
  // field.
  static TPrinterDef* Build(tv::TStream& s);
  void Store(tv::TStream& s) const;
  void Load(tv::TStream& s);
};

// The program-wide current definition (defaults until LoadPrinterDef).
TPrinterDef& CurrentPrinterDef();

// Ranges the dialogs accept, also applied to what a file holds so that a
// damaged printer.def cannot drive the paging into nonsense.
inline constexpr double kMinPageWidth = 5, kMaxPageWidth = 17;
inline constexpr double kMinPageLength = 3, kMaxPageLength = 17;
inline constexpr double kMinMargin = 0, kMaxMargin = 5;

// Puts every field that a file could hold out of range back to its default
// (per field; good fields are kept). Texts are cut to 255 characters.
void SanitizePrinterDef(TPrinterDef& def);
