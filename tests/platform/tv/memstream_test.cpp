/*
 * Checks that the memory stream writes numbers low byte first, reads them back in order and
 * reports reads and seeks beyond its end.
 */
#include <gtest/gtest.h>

#include "platform/tv/memstream.h"

namespace {

using tv::TMemoryStream;

TEST(MemoryStream, FieldsGoOutLittleEndianAndComeBack) {
  TMemoryStream w;
  w.WriteU16(0x1234);
  w.WriteU32(0xA1B2C3D4u);
  w.WriteU64(0x0102030405060708ull);
  // Overwrites in place the four bytes behind the first U16; the U64 stays at offset 6 and the
  // total at 14 bytes.
  w.PatchU32(2, 0x11223344u);
  EXPECT_EQ(w.Bytes(), std::string("\x34\x12\x44\x33\x22\x11\x08\x07\x06\x05\x04\x03\x02\x01", 14));
  TMemoryStream r(w.Bytes());
  EXPECT_EQ(r.ReadU16(), 0x1234);
  EXPECT_EQ(r.ReadU32(), 0x11223344u);
  EXPECT_EQ(r.ReadU64(), 0x0102030405060708ull);
  EXPECT_EQ(r.status, tv::stOk);
  EXPECT_EQ(r.Remaining(), 0u);
}

TEST(MemoryStream, ReadingPastTheEndFailsAndGivesZeros) {
  TMemoryStream r(std::string("\x01\x02\x03", 3));
  EXPECT_EQ(r.ReadU32(), 0u);  // one byte short: nothing half-read
  EXPECT_EQ(r.status, tv::stReadError);
  EXPECT_EQ(r.ReadU8(), 0u);  // a failed stream stays failed
  TMemoryStream s(std::string("ab", 2));
  s.Seek(3);
  EXPECT_EQ(s.status, tv::stReadError);
}

}  // namespace
