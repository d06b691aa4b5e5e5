// The self-extracting archive layout: written field by field, read back,
// and refused when cut short or damaged.
#include <gtest/gtest.h>

#include "tools/mkdist/sfxarchive.h"

namespace {

// Writes v low byte first, the byte order of the archive's numbers: Le(10, 2) gives the bytes 0A
// 00. Byte i is v shifted right by 8 * i, so n may be at most 8.
std::string Le(std::uint64_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(SfxArchive, LayoutOfOneFileByteByByte) {
  const std::string stub = "STUB!";
  std::string payload = ArchivePayload({{"MAPS\\w.smw", 0755, "abc"}}, stub.size());
  // Per file: a two-byte name length (10), the name, then mode, data size and checksum in four
  // bytes each, then the data. The trailer follows: the stub size (5) in eight bytes, the file
  // count (1) in four, and the mark, 16 bytes in all.
  std::string expected = Le(10, 2) + "MAPS\\w.smw" + Le(0755, 4) + Le(3, 4) + Le(0x096608EB, 4) + "abc" +
                         Le(5, 8) + Le(1, 4) + "OSFX";
  EXPECT_EQ(payload, expected);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the check value of this CRC

  std::vector<TArchiveEntry> entries;
  // The stub goes in front as in a finished program, so the reader has to find the first entry
  // through the offset in the trailer.
  ASSERT_EQ(ReadArchive(stub + payload, entries), 0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "MAPS\\w.smw");
  EXPECT_EQ(entries[0].mode, 0755u);
  EXPECT_EQ(entries[0].data, "abc");
}

TEST(SfxArchive, RoundTripOfSeveralFilesIncludingAnEmptyOne) {
  std::string big(70000, '\0');
  // Since 31 is odd, i * 31 runs through all 256 byte values, zero included, and a size of 70000
  // does not fit in 16 bits. Text handling or a short size field would show up here.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31);
  std::vector<TArchiveEntry> in = {{"OWT3", 0755, big}, {"EMPTY.TXT", 0644, ""}, {"A\\B\\C.DAT", 0600, "x"}};
  std::string stub(1234, 'S');
  std::vector<TArchiveEntry> out;
  ASSERT_EQ(ReadArchive(stub + ArchivePayload(in, stub.size()), out), 0);
  ASSERT_EQ(out.size(), in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    EXPECT_EQ(out[i].name, in[i].name);
    EXPECT_EQ(out[i].mode, in[i].mode);
    EXPECT_EQ(out[i].data, in[i].data);
  }
}

TEST(SfxArchive, CutShortOrDamagedArchivesGiveTheirCodes) {
  const std::string stub = "stub";
  const std::string whole = stub + ArchivePayload({{"A.TXT", 0644, "hello"}, {"B.TXT", 0644, "world"}}, stub.size());
  std::vector<TArchiveEntry> entries;
  EXPECT_EQ(ReadArchive(stub, entries), kArchiveTruncated);                    // no files appended
  // One byte less cuts into the closing mark, and that counts as truncated, not as damaged.
  EXPECT_EQ(ReadArchive(whole.substr(0, whole.size() - 1), entries), kArchiveTruncated);
  EXPECT_EQ(ReadArchive("", entries), kArchiveTruncated);
  // Offset 3 in the payload is the second character of "A.TXT", after the two length bytes; the
  // other position is the "l" of "world". A refused archive must also hand back no entries, not
  // even the intact first file.
  for (size_t at : {stub.size() + 3, whole.size() - kTrailerSize - 2}) {       // a name byte, a data byte
    std::string bad = whole;
    bad[at] ^= 0x20;
    EXPECT_EQ(ReadArchive(bad, entries), kArchiveDamaged) << at;
    EXPECT_TRUE(entries.empty());
  }
  std::string moreFiles = whole;
  // The last eight bytes are the four-byte count and the mark, so this is the low byte of the
  // count, changed from 2 to 3.
  moreFiles[whole.size() - 8] = 3;  // claims a third file
  EXPECT_EQ(ReadArchive(moreFiles, entries), kArchiveDamaged);
  std::string badOffset = whole;
  // Byte 7 of the trailer is the top byte of the eight-byte offset, which becomes 2^56 + 4, far
  // past the end of the file.
  badOffset[whole.size() - kTrailerSize + 7] = 1;
  EXPECT_EQ(ReadArchive(badOffset, entries), kArchiveDamaged);
  // A stored name that leaves the folder makes the archive damaged.
  std::string escaping = stub + ArchivePayload({{"..\\EVIL", 0644, "x"}}, stub.size());
  EXPECT_EQ(ReadArchive(escaping, entries), kArchiveDamaged);
}

TEST(SfxArchive, SafeNames) {
  // Dots are refused only where they make up a whole path part, so "..x" and "x.." pass while
  // "A\\..\\..\\B" does not.
  for (const char* ok : {"A.TXT", "MAPS\\world.smw", "a/b", "..x", "x.."}) EXPECT_TRUE(IsSafeEntryName(ok)) << ok;
  for (const char* bad : {"", "..", "A\\..\\..\\B", "\\ROOT", "/etc/x", "C:X", "A\\\\B", "A\\", ".", "A\\.\\B"})
    EXPECT_FALSE(IsSafeEntryName(bad)) << bad;
  // Nothing but the length is wrong with this name.
  EXPECT_FALSE(IsSafeEntryName(std::string(256, 'n')));
}

}  // namespace
