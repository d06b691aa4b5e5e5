/*
 * Checks the streams by comparing the raw bytes they leave in a file with literals worked out by
 * hand, then by reading such bytes back. Writers mostly sit in an inner block, because the file is
 * only compared once the stream's destructor has run. Errors are followed through the status
 * field, which holds the first failure until Reset. File names are relative, and the last test
 * counts the entries of the current directory, so each test relies on starting in an empty one.
 */
#include "platform/tv/stream.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/tv/bufstream.h"
#include "platform/tv/stringcollection.h"
#include "platform/tv/streamreg.h"
#include "tests/support/scratch_dir.h"

namespace {

class StreamTest : public ::testing::Test {
protected:
  static std::string Bytes(const std::string& path) { return owttest::ReadFile(path); }
  static void Put(const std::string& path, const std::string& bytes) { owttest::WriteFile(path, bytes); }

  // GoogleTest builds a new fixture for each test, so each gets its own directory object. It
  // outlives the streams declared in the test body, which are closed first.
  owttest::TScratchDir scratch_{"owt_stream"};
};

TEST_F(StreamTest, FieldsAreLittleEndian) {
  {
    tv::TBufStream s("f.bin", tv::stCreate, 64);
    s.WriteU8(0xAB);
    s.WriteU16(1300);
    s.WriteI16(-2);
    s.WriteI32(-5);
    s.WriteDouble(1.0);
    s.WriteStr("AO13");
    s.WriteStrField("ab", 5);
    // The text is cut to the field's room: length byte 3, then "too". The shorter "ab" above is
    // padded with zeros to 5 bytes instead.
    s.WriteStrField("toolong", 3);
    ASSERT_EQ(s.status, tv::stOk);
  }
  // The length is given because the literal holds zero bytes: 9 for the integers, 8 for the
  // double, 5 for the string, 6 and 4 for the two fields. The pieces are split so that a hex
  // escape does not swallow a following letter such as the A of "AO13". 1300 is 0x0514, hence 14
  // 05.
  const std::string expect("\xAB\x14\x05\xFE\xFF\xFB\xFF\xFF\xFF"
                           "\x00\x00\x00\x00\x00\x00\xF0\x3F"
                           "\x04" "AO13"
                           "\x02" "ab\0\0\0"
                           "\x03" "too",
                           9 + 8 + 5 + 6 + 4);
  EXPECT_EQ(Bytes("f.bin"), expect);

  tv::TBufStream s("f.bin", tv::stOpenRead, 64);
  EXPECT_EQ(s.ReadU8(), 0xAB);
  EXPECT_EQ(s.ReadU16(), 1300);
  EXPECT_EQ(s.ReadI16(), -2);
  EXPECT_EQ(s.ReadI32(), -5);
  EXPECT_EQ(s.ReadDouble(), 1.0);
  EXPECT_EQ(s.ReadStr(), "AO13");
  EXPECT_EQ(s.ReadStrField(5), "ab");
  EXPECT_EQ(s.ReadStrField(3), "too");
  EXPECT_EQ(s.status, tv::stOk);
}

TEST_F(StreamTest, FixedFieldLengthBeyondItsRoomIsCut) {
  // The length byte claims 255 characters where the field has room for 3. The reader takes the
  // room as the limit and does not treat the byte as an error.
  Put("f.bin", std::string("\xFF" "abc", 4));
  tv::TDosStream s("f.bin", tv::stOpenRead);
  EXPECT_EQ(s.ReadStrField(3), "abc");
  EXPECT_EQ(s.status, tv::stOk);
}

TEST_F(StreamTest, ReadingPastTheEndIsAStickyReadError) {
  Put("f.bin", "\x01\x02\x03");
  // A buffer of 1 splits each 16-bit value over two fills, 2 puts the third byte in a second fill,
  // and 16384 holds the whole file at once. The result must not depend on it.
  for (size_t bufSize : {1u, 2u, 16384u}) {
    tv::TBufStream s("f.bin", tv::stOpenRead, bufSize);
    EXPECT_EQ(s.ReadU16(), 0x0201);
    EXPECT_EQ(s.ReadU16(), 0u);  // one byte short: zeros, not half a value
    EXPECT_EQ(s.status, tv::stReadError);
    Put("g.bin", "");
    EXPECT_EQ(s.ReadU8(), 0u);  // still failed
    // Reset clears the status but the test does not count on where the failed read left the
    // position, so it seeks before reading the last byte.
    s.Reset();
    s.Seek(2);
    EXPECT_EQ(s.ReadU8(), 3u);
    EXPECT_EQ(s.status, tv::stOk);
  }
}

TEST_F(StreamTest, OpenFailureIsInitErrorWithDosCode) {
  tv::TDosStream s("missing.dat", tv::stOpenRead);
  EXPECT_EQ(s.status, tv::stInitError);
  // DOS error 2 is file not found; 3, below, is path not found, as the directory itself is
  // missing.
  EXPECT_EQ(s.errorInfo, 2);
  tv::TBufStream b("nodir\\x.dat", tv::stCreate, 16);
  EXPECT_EQ(b.status, tv::stInitError);
  EXPECT_EQ(b.errorInfo, 3);
}

TEST_F(StreamTest, BufferedRandomAccessMatchesTheFile) {
  // Writes, seeks back, overwrites and reads across buffer edges.
  {
    // A 7-byte buffer does not divide the 100 bytes evenly, so the run ends on a partly filled one
    // and the seeks below must leave the buffered range.
    tv::TBufStream s("r.bin", tv::stCreate, 7);
    for (int i = 0; i < 100; ++i) s.WriteU8(static_cast<uint8_t>(i));
    s.Seek(10);
    s.WriteU16(0xFFFF);
    s.Seek(5);
    EXPECT_EQ(s.ReadU8(), 5u);
    // Offset 11 is the second byte of the overwrite at 10, and offset 12 must still hold its first
    // value.
    s.Seek(11);
    EXPECT_EQ(s.ReadU8(), 0xFFu);
    EXPECT_EQ(s.ReadU8(), 12u);
    // Offsets 98 and 99 are the last two of 100 bytes, so this write leaves the size at 100 with
    // the position at the end. The single byte after it grows the file to 101.
    s.Seek(98);
    s.WriteU16(0x6463);  // past the old end
    EXPECT_EQ(s.GetSize(), 100);
    EXPECT_EQ(s.GetPos(), 100);
    s.WriteU8(0x65);
    EXPECT_EQ(s.GetSize(), 101);
    // Truncate cuts at the current position, so bytes 0 to 49 remain.
    s.Seek(50);
    s.Truncate();
    EXPECT_EQ(s.GetSize(), 50);
    ASSERT_EQ(s.status, tv::stOk);
  }
  std::string b = Bytes("r.bin");
  ASSERT_EQ(b.size(), 50u);
  EXPECT_EQ(static_cast<uint8_t>(b[9]), 9);
  EXPECT_EQ(static_cast<uint8_t>(b[10]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(b[11]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(b[49]), 49);
}

// Store and Build must handle the fields in the same order, since the stream holds no names or
// tags for them.
struct TPoint3 : tv::TObject {
  int16_t x = 0, y = 0;
  void Store(tv::TStream& s) const {
    s.WriteI16(x);
    s.WriteI16(y);
  }
  // Returns a new object that the caller owns; the test below hands it to a unique_ptr.
  static TPoint3* Build(tv::TStream& s) {
    auto* p = new TPoint3;
    p->x = s.ReadI16();
    p->y = s.ReadI16();
    return p;
  }
};
// Has no key on purpose, so that Put must fail with stPutError.
struct TUnregistered : tv::TObject {};
struct TOther : TPoint3 {};

TEST_F(StreamTest, RegisteredObjectsByTypeKey) {
  ASSERT_TRUE(tv::RegisterType<TPoint3>(9001));
  EXPECT_TRUE(tv::RegisterType<TPoint3>(9001));   // again: harmless
  EXPECT_FALSE(tv::RegisterType<TPoint3>(9002));  // a second key for the type
  EXPECT_FALSE(tv::RegisterType<TOther>(9001));   // the key is taken
  {
    tv::TBufStream s("o.bin", tv::stCreate, 32);
    TPoint3 p;
    p.x = 3;
    p.y = -1;
    s.Put(&p);
    s.Put(nullptr);
    ASSERT_EQ(s.status, tv::stOk);
  }
  {
    tv::TBufStream s("u.bin", tv::stCreate, 32);
    TUnregistered u;
    s.Put(&u);
    EXPECT_EQ(s.status, tv::stPutError);
  }
  // 9001 is 0x2329, stored as 29 23, then x and y. A null pointer is stored as key 0 with nothing
  // after it.
  EXPECT_EQ(Bytes("o.bin"), std::string("\x29\x23\x03\x00\xFF\xFF\x00\x00", 8));

  tv::TBufStream s("o.bin", tv::stOpenRead, 32);
  std::unique_ptr<tv::TObject> obj(s.Get());
  auto* p = dynamic_cast<TPoint3*>(obj.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 3);
  EXPECT_EQ(p->y, -1);
  // A stored null and a failed Get both return nullptr; only the status tells them apart, as the
  // unknown key below shows.
  EXPECT_EQ(s.Get(), nullptr);
  EXPECT_EQ(s.status, tv::stOk);

  Put("bad.bin", "\x39\x30\x00\x00");  // key 12345, never registered
  tv::TDosStream bad("bad.bin", tv::stOpenRead);
  EXPECT_EQ(bad.Get(), nullptr);
  EXPECT_EQ(bad.status, tv::stGetError);
  EXPECT_EQ(bad.errorInfo, 12345);
}

TEST_F(StreamTest, StringCollectionOnAStream) {
  tv::RegisterCollectionTypes();
  {
    tv::TStringCollection c(5, 2);
    c.InsertStr("b");
    c.InsertStr("a");
    tv::TBufStream s("c.bin", tv::stCreate, 16);
    s.Put(&c);
  }
  // Key 0x33, the count 2, then the 5 and 2 given to the constructor, the strings in sorted order
  // though "b" went in first, and a closing zero byte.
  EXPECT_EQ(Bytes("c.bin"), std::string("\x33\x00\x02\x00\x05\x00\x02\x00\x01" "a\x01" "b\x00", 13));

  // Out of order, with a repeat: loading keeps the order and the rule.
  Put("c.bin", std::string("\x33\x00\x03\x00\x03\x00\x01\x00\x01" "b\x01" "a\x01" "b\x00", 15));
  tv::TBufStream s("c.bin", tv::stOpenRead, 16);
  std::unique_ptr<tv::TObject> obj(s.Get());
  auto* c = dynamic_cast<tv::TStringCollection*>(obj.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(s.status, tv::stOk);
  // The file announces 3 items; the second "b" is dropped without an error.
  ASSERT_EQ(c->Count(), 2);
  EXPECT_EQ(*c->StrAt(0), "a");
  EXPECT_EQ(*c->StrAt(1), "b");
}

TEST_F(StreamTest, CollectionCountBeyondTheBytesKeepsWhatWasRead) {
  tv::RegisterCollectionTypes();
  // The count E8 03 is 1000, but only two strings follow. Get still returns the collection with
  // those two, so a caller must look at the status and not just at the pointer.
  Put("c.bin", std::string("\x33\x00\xE8\x03\xE8\x03\x01\x00\x01" "x\x01" "y", 12));
  tv::TBufStream s("c.bin", tv::stOpenRead, 16);
  std::unique_ptr<tv::TObject> obj(s.Get());
  auto* c = dynamic_cast<tv::TStringCollection*>(obj.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(s.status, tv::stReadError);
  EXPECT_EQ(c->Count(), 2);

  Put("n.bin", std::string("\x33\x00\xFF\xFF\x00\x00\x00\x00", 8));  // Count -1
  tv::TBufStream n("n.bin", tv::stOpenRead, 16);
  std::unique_ptr<tv::TObject> neg(n.Get());
  EXPECT_EQ(n.status, tv::stReadError);
}

TEST_F(StreamTest, ReplacingStreamCommitsOrLeavesTheOldFile) {
  // The stream is opened as DB.DAT while the file is db.dat: the name has to find the existing
  // file whatever its case.
  Put("db.dat", "old");
  {
    tv::TBufStream s("DB.DAT", tv::stCreateReplacing, 16);
    s.WriteStr("new");
  }  // no Commit: nothing replaced
  EXPECT_EQ(Bytes("db.dat"), "old");
  {
    tv::TBufStream s("DB.DAT", tv::stCreateReplacing, 16);
    s.WriteStr("new");
    // Commit returns the error already set and leaves the old file in place.
    s.Error(tv::stWriteError, 101);  // as a failed write would
    EXPECT_EQ(s.Commit(), tv::stWriteError);
  }
  EXPECT_EQ(Bytes("db.dat"), "old");
  {
    tv::TBufStream s("DB.DAT", tv::stCreateReplacing, 16);
    s.WriteStr("new");
    EXPECT_EQ(s.Commit(), tv::stOk);
  }
  EXPECT_EQ(Bytes("db.dat"), "\x03new");
  // One entry means that neither a temporary file nor a second DB.DAT is left behind.
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(".")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

}  // namespace
