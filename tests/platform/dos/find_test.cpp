/*
 * Checks DOS wildcard matching and directory search against real files on the host. The pattern
 * table needs no file system, while the search tests write files into a fresh directory and
 * collect names through Find, which drives FindFirst and then FindNext on one record until a code
 * other than kOk comes back. Results are compared as whole ordered lists, so a change in sorting,
 * case folding or attribute filtering fails.
 */
#include "platform/dos/find.h"

#include <sys/stat.h>

#include <vector>

#include "platform/dos/doserror.h"
#include "tempdir.h"

namespace {

TEST(WildcardTest, DosPatterns) {
  struct Case {
    const char *pattern, *name;
    bool match;
  } cases[] = {
      {"*.*", "msats.dat", true},     {"*.*", "README", true},       {"*.prm", "DEFAULT.PRM", true},
      {"*.prm", "default.prm.bak", false}, {"GLB*.MPS", "glb01.mps", true}, {"GLB*.MPS", "xglb01.mps", false},
      {"world.???", "WORLD.SMW", true}, {"world.???", "world.sm", false}, {"a?c", "abc", true},
      {"a?c", "ac", false},           {"world.*", "world", true},     {"world.*", "worlds", false},
      {"*a*b", "xxaxxb", true},       {"*a*b", "xxaxxbc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

using FindTest = TempDirTest;

// An empty list alone cannot tell a directory without matches from a missing one, so the code of
// FindFirst is handed out through first.
std::vector<std::string> Find(const std::string& pattern, uint8_t attr, int* first = nullptr) {
  std::vector<std::string> names;
  dos::TSearchRec rec;
  int rc = dos::FindFirst(pattern, attr, rec);
  if (first != nullptr) *first = rc;
  while (rc == dos::kOk) {
    names.push_back(rec.name);
    rc = dos::FindNext(rec);
  }
  EXPECT_TRUE(rc == dos::kNoMoreFiles || rc == dos::kPathNotFound || rc == dos::kInvalidDrive) << rc;
  return names;
}

TEST_F(FindTest, ListsMatchesInNameOrderWithAttributes) {
  using V = std::vector<std::string>;
  WriteHost("b.prm", "12345");
  WriteHost("A.PRM", "1");
  WriteHost("c.txt", "");
  WriteHost(".hidden.prm", "");
  mkdir("maps", 0777);
  WriteHost("maps/GLB01.MPS", "");
  EXPECT_EQ(Find("*.PRM", 0), (V{"A.PRM", "b.prm"}));
  EXPECT_EQ(Find("*.prm", dos::faHidden), (V{".hidden.prm", "A.PRM", "b.prm"}));
  EXPECT_EQ(Find("*.*", 0), (V{"A.PRM", "b.prm", "c.txt"}));
  // The dot entries match *.* here as directories, but .hidden.prm stays out because faHidden is
  // not in the mask.
  EXPECT_EQ(Find("*.*", dos::faDirectory), (V{".", "..", "A.PRM", "b.prm", "c.txt", "maps"}));
  EXPECT_EQ(Find(".\\MAPS\\glb*.mps", 0), (V{"GLB01.MPS"}));

  dos::TSearchRec rec;
  ASSERT_EQ(dos::FindFirst("B.PRM", dos::faAnyFile, rec), dos::kOk);
  // The size is that of b.prm, whose content 12345 is five bytes long.
  EXPECT_EQ(rec.size, 5);
  EXPECT_EQ(rec.attr & dos::faDirectory, 0);
  ASSERT_EQ(dos::FindFirst("MAPS", dos::faDirectory, rec), dos::kOk);
  EXPECT_NE(rec.attr & dos::faDirectory, 0);
}

TEST_F(FindTest, NothingFoundAndMissingDirectory) {
  int rc = 0;
  EXPECT_TRUE(Find("*.xyz", 0, &rc).empty());
  EXPECT_EQ(rc, dos::kNoMoreFiles);
  EXPECT_TRUE(Find("nodir\\*.*", 0, &rc).empty());
  EXPECT_EQ(rc, dos::kPathNotFound);
}

}  // namespace
