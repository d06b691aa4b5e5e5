#include "platform/dos/file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/dos/doserror.h"
#include "platform/dos/path.h"
#include "tempdir.h"
#include "tests/support/file_size_limit.h"

namespace {

using FileTest = TempDirTest;

TEST_F(FileTest, OpenFailuresGiveDosCodes) {
  mkdir("sub", 0777);
  dos::TFile f;
  // A missing file and a missing folder on the way to it have different codes, and a backslash
  // separates folders. Opening a folder as a file is refused as access denied.
  EXPECT_EQ(f.Open("missing.dat", dos::TOpenMode::kRead), dos::kFileNotFound);
  EXPECT_EQ(f.Open("nodir\\missing.dat", dos::TOpenMode::kRead), dos::kPathNotFound);
  EXPECT_EQ(f.Open("sub", dos::TOpenMode::kRead), dos::kAccessDenied);
  EXPECT_EQ(f.Create("nodir\\new.dat"), dos::kPathNotFound);
  EXPECT_EQ(f.CreateReplacing("nodir\\new.dat"), dos::kPathNotFound);
  // The same object has been through five failed openings and must still count as closed.
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(dos::Erase("missing.dat"), dos::kFileNotFound);
}

TEST(DosErrorTest, HostErrorsMapToDosCodes) {
  // The operation matters as well as the host error: EIO is 161 for a read, 160 for a write and
  // 162 otherwise.
  struct Case {
    int err;
    dos::TOperation op;
    int code;
  } cases[] = {
      {ENOENT, dos::TOperation::kOpen, 2}, {ENOTDIR, dos::TOperation::kOpen, 3},
      {EMFILE, dos::TOperation::kOpen, 4}, {EACCES, dos::TOperation::kOpen, 5},
      {ENOSPC, dos::TOperation::kWrite, 101}, {EFBIG, dos::TOperation::kWrite, 101},
      {EIO, dos::TOperation::kRead, 161}, {EIO, dos::TOperation::kWrite, 160},
      {EIO, dos::TOperation::kOther, 162}, {EROFS, dos::TOperation::kWrite, 150},
      {ENXIO, dos::TOperation::kOpen, 152}, {EXDEV, dos::TOperation::kOther, 17},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::DosErrorFromErrno(c.err, c.op), c.code) << c.err;
}

TEST_F(FileTest, ReadWriteSeekSizeTruncate) {
  dos::TFile f;
  ASSERT_EQ(f.Create("Data.Bin"), dos::kOk);
  ASSERT_EQ(f.Write("abcdef", 6), dos::kOk);
  int64_t size = 0;
  ASSERT_EQ(f.Size(size), dos::kOk);
  EXPECT_EQ(size, 6);
  ASSERT_EQ(f.Seek(2), dos::kOk);
  char buf[8] = {};
  size_t got = 0;
  // Eight bytes are asked for and four are left after position 2. A short read is no error; got
  // tells how many came.
  ASSERT_EQ(f.Read(buf, sizeof buf, got), dos::kOk);
  EXPECT_EQ(std::string(buf, got), "cdef");
  // The read left the position at the end, and Truncate cuts at the position, so the seek is what
  // makes the file three bytes long.
  ASSERT_EQ(f.Seek(3), dos::kOk);
  ASSERT_EQ(f.Truncate(), dos::kOk);
  ASSERT_EQ(f.Close(), dos::kOk);
  EXPECT_EQ(ReadHost("Data.Bin"), "abc");
  // Found again under another case.
  EXPECT_TRUE(dos::FileExists("DATA.BIN"));
  // Starts at a value that is no success, so the check below shows that FileSize set it.
  int rc = -1;
  EXPECT_EQ(dos::FileSize("data.bin", rc), 3);
  EXPECT_EQ(rc, dos::kOk);
}

TEST_F(FileTest, AppendAddsAtTheEnd) {
  WriteHost("log.txt", "one");
  dos::TFile f;
  ASSERT_EQ(f.OpenAppend("LOG.TXT"), dos::kOk);
  ASSERT_EQ(f.Write("two", 3), dos::kOk);
  f.Close();
  EXPECT_EQ(ReadHost("log.txt"), "onetwo");
  // Appending needs an existing file; it does not create one.
  EXPECT_EQ(f.OpenAppend("none.txt"), dos::kFileNotFound);
}

TEST_F(FileTest, RenameAndErase) {
  WriteHost("a.dat", "A");
  WriteHost("b.dat", "B");
  // Names match whatever their case, so B.DAT is the existing b.dat, and a rename does not write
  // over a file.
  EXPECT_EQ(dos::Rename("A.DAT", "B.DAT"), dos::kAccessDenied);
  EXPECT_EQ(dos::Rename("A.DAT", "c.dat"), dos::kOk);
  EXPECT_EQ(ReadHost("c.dat"), "A");
  EXPECT_EQ(dos::Rename("a.dat", "d.dat"), dos::kFileNotFound);
  EXPECT_EQ(dos::Erase("C.DAT"), dos::kOk);
  EXPECT_FALSE(dos::FileExists("c.dat"));
}

// A file written anew over the old one: in place, the same file with its
// mode, whatever names or links lead to it; a new one where there was none.
TEST_F(FileTest, RewriteWritesOverTheFileInPlace) {
  // Two MiB of old content, so anything left of it after the three new bytes would show.
  const std::string big(std::size_t{2} << 20, 'x');
  WriteHost("plain.tmp", big);
  // An unusual mode, which a newly created file would hardly get by chance.
  ASSERT_EQ(chmod("plain.tmp", 0606), 0);
  WriteHost("target.dat", big);
  std::filesystem::create_symlink("target.dat", "link.tmp");
  WriteHost("twice.tmp", big);
  std::filesystem::create_hard_link("twice.tmp", "other.dat");
  // The file is written under dosName and examined under seenAs, which for the links is another
  // name of the same file.
  struct TCase {
    const char* dosName;
    const char* seenAs;
  } cases[] = {{"PLAIN.TMP", "plain.tmp"}, {"LINK.TMP", "target.dat"}, {"TWICE.TMP", "other.dat"}, {"new.tmp", "new.tmp"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.dosName);
    struct stat before {};
    // False for new.tmp alone, where there is no earlier inode or mode to compare.
    bool existed = stat(c.seenAs, &before) == 0;
    dos::TFile f;
    ASSERT_EQ(dos::kOk, f.Rewrite(c.dosName));
    EXPECT_TRUE(f.IsRegularFile());
    ASSERT_EQ(dos::kOk, f.Write("abc", 3));
    // The position is just after the three bytes, so this cuts off any remaining old content.
    ASSERT_EQ(dos::kOk, f.Truncate());
    f.Close();
    EXPECT_EQ("abc", ReadHost(c.seenAs));
    struct stat after {};
    ASSERT_EQ(0, stat(c.seenAs, &after));
    if (existed) {
      // The same inode shows that the file was written in place and not swapped for a new one.
      EXPECT_EQ(before.st_ino, after.st_ino);
      EXPECT_EQ(before.st_mode, after.st_mode);
    }
  }
  EXPECT_TRUE(std::filesystem::is_symlink("link.tmp"));
  EXPECT_EQ("abc", ReadHost("twice.tmp"));
}

// Lists the directory's entries so a stray temporary shows up.
std::string Entries(const std::string& dir) {
  std::string all;
  for (const auto& e : std::filesystem::directory_iterator(dir)) all += e.path().filename().string() + ";";
  return all;
}

TEST_F(FileTest, ReplacingWritesNothingUntilCommit) {
  WriteHost("target.dat", "old contents");
  // Set so that the end of the test can show the replacement taking on the old file's mode.
  chmod("target.dat", 0640);
  {
    dos::TFile f;
    ASSERT_EQ(f.CreateReplacing("TARGET.DAT"), dos::kOk);
    ASSERT_EQ(f.Write("new", 3), dos::kOk);
    // The new bytes are written but not committed, so a reader still finds the old file whole.
    EXPECT_EQ(ReadHost("target.dat"), "old contents");
  }  // destroyed uncommitted: the old file stays, the temporary goes
  EXPECT_EQ(ReadHost("target.dat"), "old contents");
  EXPECT_EQ(Entries("."), "target.dat;");

  dos::TFile f;
  ASSERT_EQ(f.CreateReplacing("TARGET.DAT"), dos::kOk);
  ASSERT_EQ(f.Write("new", 3), dos::kOk);
  ASSERT_EQ(f.Commit(), dos::kOk);
  EXPECT_EQ(ReadHost("target.dat"), "new");
  EXPECT_EQ(Entries("."), "target.dat;");
  struct stat st;
  ASSERT_EQ(stat("target.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileTest, PiecesCutShortByASizeLimitCountTheBytesThatWent) {
  std::string a(700, 'a'), b(600, 'b'), c(500, 'c');
  std::string_view pieces[] = {a, b, c};
  dos::TFile f;
  ASSERT_EQ(f.Create("cut.dat"), dos::kOk);
  std::size_t written = 12345;
  {
    owttest::TFileSizeLimit limit(1000);
    EXPECT_EQ(f.WritePieces(pieces, &written), dos::kDiskWriteError);
  }
  f.Close();
  EXPECT_EQ(written, 1000u);
  EXPECT_EQ(ReadHost("cut.dat"), a + b.substr(0, 300));
  // All of them: all counted.
  ASSERT_EQ(f.Create("whole.dat"), dos::kOk);
  EXPECT_EQ(f.WritePieces(pieces, &written), dos::kOk);
  f.Close();
  EXPECT_EQ(written, 1800u);
  EXPECT_EQ(ReadHost("whole.dat"), a + b + c);
}

TEST_F(FileTest, FailedReplacementLeavesOldFileAndReportsWriteError) {
  std::string old(300, 'o');
  WriteHost("target.dat", old);
  std::string big(4096, 'n');
  dos::TFile f;
  ASSERT_EQ(f.CreateReplacing("target.dat"), dos::kOk);
  {
    // 4096 bytes cannot fit under a limit of 1000, so the write fails partway as on a full disk.
    // The limit ends with the block, before the file is closed and the results are read.
    owttest::TFileSizeLimit limit(1000);
    EXPECT_EQ(f.Write(big.data(), big.size()), dos::kDiskWriteError);
  }
  // Closing without Commit gives up the replacement and removes the temporary.
  f.Close();
  EXPECT_EQ(ReadHost("target.dat"), old);
  EXPECT_EQ(Entries("."), "target.dat;");
}

}  // namespace

namespace {

// Gives an empty string for a plain or missing file, because the error goes to ec and is not
// thrown. One comparison before and after thus serves linked and unlinked targets.
std::string LinkTarget(const std::string& link) {
  std::error_code ec;
  return std::filesystem::read_symlink(link, ec).string();
}

// What a replacement does to the kinds of target a shared or protected
// database can be.
TEST_F(FileTest, ReplacementRespectsReadOnlyFilesAndLinks) {
  struct Case {
    const char* what;
    std::function<void()> make;  // builds "target.dat" (and what it points to)
    int result;
    const char* written;  // the file that then holds the new bytes; nullptr: none
    mode_t mode;          // that file's mode afterwards
  } cases[] = {
      {"read-only file", [] { WriteHost("target.dat", "old"); chmod("target.dat", 0444); }, dos::kAccessDenied,
       nullptr, 0444},
      {"private file keeps its mode", [] { WriteHost("target.dat", "old"); chmod("target.dat", 0600); }, dos::kOk,
       "target.dat", 0600},
      {"link to a file in another folder",
       [] {
         mkdir("shared", 0777);
         WriteHost("shared/real.dat", "old");
         chmod("shared/real.dat", 0664);
         ASSERT_EQ(symlink("shared/real.dat", "target.dat"), 0);
       },
       dos::kOk, "shared/real.dat", 0664},
      {"link to a link to a read-only file",
       [] {
         WriteHost("real.dat", "old");
         chmod("real.dat", 0444);
         ASSERT_EQ(symlink("real.dat", "middle.dat"), 0);
         ASSERT_EQ(symlink("middle.dat", "target.dat"), 0);
       },
       dos::kAccessDenied, nullptr, 0444},
      {"link to nothing yet", [] {
         mkdir("shared", 0777);
         ASSERT_EQ(symlink("shared/new.dat", "target.dat"), 0);
       }, dos::kOk,
       "shared/new.dat", 0},
  };
  for (const Case& c : cases) {
    for (auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path());
    c.make();
    const std::string link = LinkTarget("target.dat");
    dos::TFile f;
    int rc = f.CreateReplacing("target.dat");
    if (rc == dos::kOk) {
      ASSERT_EQ(f.Write("new", 3), dos::kOk) << c.what;
      rc = f.Commit();
    }
    EXPECT_EQ(rc, c.result) << c.what;
    EXPECT_EQ(LinkTarget("target.dat"), link) << c.what << ": the link stays a link";
    if (c.written != nullptr) {
      EXPECT_EQ(ReadHost(c.written), "new") << c.what;
      struct stat st;
      ASSERT_EQ(stat(c.written, &st), 0) << c.what;
      if (c.mode != 0) {
        EXPECT_EQ(st.st_mode & 0777, c.mode) << c.what;
      }
      const std::string folder = std::filesystem::path(c.written).parent_path().string();
      EXPECT_EQ(Entries(folder.empty() ? "." : folder).find(";."), std::string::npos) << c.what << ": no temporary";
    } else {
      EXPECT_EQ(ReadHost("target.dat"), "old") << c.what;
    }
  }
}

TEST_F(FileTest, StaleTemporariesOfOwnFilesAreRemoved) {
  // Each name fails the pattern of a temporary in one way: no leading dot, an owner not in the
  // list, five characters at the end, a hyphen among the six, or no ending at all.
  const char* kept[] = {"msats.dat", ".other.dat.Ab12Cd", ".msats.dat.short", ".msats.dat.ab-12c", ".bashrc"};
  for (const char* name : kept) WriteHost(name, "x");
  // A dot, an owned name, a dot and six letters or digits: this one and the next are the two to be
  // removed.
  WriteHost(".msats.dat.Xy12Zq", "half a file");
  WriteHost(".DEFAULT.PRM.000aaa", "half a file");
  mkdir(".msites.dat.dir123", 0777);  // not a file: left alone
  // The caller decides which names are its own; temporaries of other files are left to their
  // owners.
  auto owns = [](const std::string& n) { return n == "msats.dat" || n == "msites.dat" || n == "DEFAULT.PRM"; };
  EXPECT_EQ(dos::RemoveStaleTemporaries(".", owns), 2);
  // A set, so the comparison does not depend on the order of the listing.
  std::set<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(".")) left.insert(e.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{".bashrc", ".msats.dat.ab-12c", ".msats.dat.short", ".msites.dat.dir123",
                                         ".other.dat.Ab12Cd", "msats.dat"}));
}

TEST_F(FileTest, RemovedWorkingFolderIsAPathNotFoundNeverTheRoot) {
  mkdir("gone", 0777);
  ASSERT_EQ(chdir("gone"), 0);
  // The process still stands in the folder while it is removed by its absolute path, so from here
  // on relative names have no folder to start from.
  ASSERT_EQ(rmdir((dir_ + "/gone").c_str()), 0);
  dos::TFile f;
  std::string host;
  EXPECT_EQ(dos::ResolvePath("msats.dat", host), dos::kPathNotFound);
  EXPECT_EQ(f.CreateReplacing("msats.dat"), dos::kPathNotFound);
  EXPECT_EQ(f.Create("msats.dat"), dos::kPathNotFound);
  // Goes back to an existing folder, since the working folder belongs to the whole process and
  // would stay broken after this test.
  ASSERT_EQ(chdir(dir_.c_str()), 0);
}

}  // namespace

namespace {

// Only plain files are the program's: a name or a link leading to a device,
// a pipe, a socket or a folder is refused by every open at once (a pipe
// with no other end would hold it forever), and what it leads to stays as
// it was.
TEST_F(FileTest, EveryOpenRefusesWhatIsNotAPlainFile) {
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", "sock");
  ASSERT_EQ(0, bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr));
  ASSERT_EQ(0, mkfifo("fifo", 0666));
  mkdir("folder", 0777);
  struct TTarget {
    const char* what;
    const char* path;
  } targets[] = {{"device", "/dev/null"}, {"pipe", "fifo"}, {"socket", "sock"}, {"folder", "folder"}};
  struct TOpen {
    const char* what;
    std::function<int(dos::TFile&, const std::string&)> open;
  } opens[] = {
      {"read", [](dos::TFile& f, const std::string& n) { return f.Open(n, dos::TOpenMode::kRead); }},
      {"write", [](dos::TFile& f, const std::string& n) { return f.Open(n, dos::TOpenMode::kWrite); }},
      {"create", [](dos::TFile& f, const std::string& n) { return f.Create(n); }},
      {"rewrite", [](dos::TFile& f, const std::string& n) { return f.Rewrite(n); }},
      {"append", [](dos::TFile& f, const std::string& n) { return f.OpenAppend(n); }},
      {"replace", [](dos::TFile& f, const std::string& n) { return f.CreateReplacing(n); }},
  };
  for (const TTarget& t : targets) {
    std::filesystem::create_symlink(t.path, std::string("link-") + t.what);
    struct stat before {};
    ASSERT_EQ(0, stat(t.path, &before));
    for (const TOpen& o : opens) {
      for (const std::string& name : {std::string(t.path), std::string("link-") + t.what}) {
        SCOPED_TRACE(std::string(t.what) + " by " + o.what + " as " + name);
        dos::TFile f;
        EXPECT_EQ(dos::kAccessDenied, o.open(f, name));
        EXPECT_FALSE(f.IsOpen());
      }
    }
    struct stat after {};
    ASSERT_EQ(0, stat(t.path, &after));
    EXPECT_EQ(before.st_ino, after.st_ino) << t.what;
    EXPECT_EQ(before.st_mode, after.st_mode) << t.what;
    EXPECT_TRUE(std::filesystem::is_symlink(std::string("link-") + t.what)) << t.what;
  }
  close(sock);
  EXPECT_EQ(Entries(".").find(";."), std::string::npos) << "no temporary";
}

}  // namespace
