/*
 * Reads and writes a definition as a fixed sequence of fields. Each block has one function that
 * walks its fields in stored order, and the store flag picks the direction, so loading and storing
 * cannot drift apart. Load and Store both take the codes first, then the page setup.
 */
#include "platform/tv/stream.h"
#include "print/printerdef.h"

namespace {

// The order of the stored codes block: each code a 256-byte text field.
void CodesFields(TPrinterCodes& c, tv::TStream& s, bool store) {
  // Nine texts of 256 bytes, four 4-byte numbers and one 2-byte flag make 2304 + 16 + 2 = 2322,
  // the value of kCodesBlockSize.
  auto text = [&](std::string& field) {
    if (store) s.WriteStrField(field, kMaxCodeLength);
    else field = s.ReadStrField(kMaxCodeLength);
  };
  auto number = [&](std::int32_t& field) {
    if (store) s.WriteI32(field);
    else field = s.ReadI32();
  };
  text(c.normalSpacing);
  number(c.normalLpi);
  text(c.narrowSpacing);
  number(c.narrowLpi);
  text(c.normalWidth);
  number(c.normalCpi);
  text(c.narrowWidth);
  number(c.narrowCpi);
  text(c.init);
  text(c.reset);
  text(c.boldOn);
  text(c.boldOff);
  text(c.formFeed);
  if (store) s.WriteI16(c.ibmBoxChars);
  else c.ibmBoxChars = s.ReadI16();
}

void PageFields(TPageSetup& p, tv::TStream& s, bool store) {
  auto word = [&](std::int16_t& field) {
    if (store) s.WriteI16(field);
    else field = s.ReadI16();
  };
  auto real = [&](double& field) {
    if (store) s.WriteDouble(field);
    else field = s.ReadDouble();
  };
  word(p.lineSpacing);
  word(p.charWidth);
  real(p.pageWidth);
  real(p.pageLength);
  real(p.leftMargin);
  real(p.topMargin);
  real(p.bottomMargin);
  word(p.formAdvance);
}

}  // namespace

// The caller owns the new object, and must check the stream's status before using it, as Load does
// not.
TPrinterDef* TPrinterDef::Build(tv::TStream& s) {
  auto* def = new TPrinterDef;
  def->Load(s);
  return def;
}

void TPrinterDef::Load(tv::TStream& s) {
  CodesFields(codes, s, false);
  PageFields(page, s, false);
}

void TPrinterDef::Store(tv::TStream& s) const {
  // The field helpers take non-const references for both directions.
  TPrinterDef copy = *this;
  CodesFields(copy.codes, s, true);
  PageFields(copy.page, s, true);
}
