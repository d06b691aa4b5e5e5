#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace dos {

enum class TOpenMode { kRead, kWrite, kReadWrite };

// A file handle on a DOS path. Every operation returns a DOS result code
// (0 on success). A file made with CreateReplacing writes to a temporary file
// beside the target; Commit makes it the target in one rename, and closing or
// destroying it uncommitted throws the temporary away, so the old file stays
// as it was whatever happens during the write. A symbolic link is followed:
// the file it names is replaced in its own folder and keeps its mode; a
// file without its owner's write permission is not replaced (access denied).
class TFile {
public:
  TFile() = default;
  ~TFile();
  TFile(TFile&& other) noexcept;
  TFile& operator=(TFile&& other) noexcept;
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;

  int Open(const std::string& dosPath, TOpenMode mode);  // an existing file
  int Create(const std::string& dosPath);                 // new or emptied, read/write
  // New, or an existing file to be written over from its start, in place:
  // its pages and blocks are reused, and the writer cuts what is left past
  // its last byte with Truncate. Read/write, as Create.
  int Rewrite(const std::string& dosPath);
  int OpenAppend(const std::string& dosPath);             // existing file, writes go to its end
  int CreateReplacing(const std::string& dosPath);

  // Reads up to n bytes; got is what arrived (0 at end of file).
  int Read(void* buf, size_t n, size_t& got);
  // Writes all n bytes or fails (a short write is a disk-full failure).
  int Write(const void* buf, size_t n);
  // Writes the pieces one after the other, all or fail, in as few calls as
  // the system allows. written, where given, is how many bytes went, also
  // when the write fails part way (a size limit takes the bytes up to it).
  int WritePieces(std::span<const std::string_view> pieces, std::size_t* written = nullptr);
  int Seek(int64_t pos);
  int Position(int64_t& pos) const;
  int Size(int64_t& size) const;
  int Truncate();  // at the current position
  int Sync();
  int Commit();    // replacing files only: sync, close, rename over the target
  int Close();

  bool IsOpen() const { return fd_ >= 0; }
  // A plain file, as against a device or a pipe, which have no length to cut.
  bool IsRegularFile() const;
  // The path names this open file (the same device and inode), not another
  // file made at its name since.
  bool IsAt(const std::string& dosPath) const;
  const std::string& HostPathName() const { return host_; }

private:
  int OpenHost(const std::string& dosPath, int flags);
  void Abandon();

  int fd_ = -1;
  std::string host_;    // the file being written (the temporary when replacing)
  std::string target_;  // replacing files: the host path to rename onto
};

// Removes the temporaries that replacements of files in dosDir left when
// the program was killed during a save: those of the file names `owns`
// accepts (it gets the name as the temporary spells it). Only a program
// that holds the folder's lock may call it: another copy's save in progress
// would lose its file. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& dosDir, const std::function<bool(const std::string&)>& owns);

int Erase(const std::string& dosPath);
int Rename(const std::string& oldDosPath, const std::string& newDosPath);
// The one existence test: the path names a file (not a folder).
bool FileExists(const std::string& dosPath);
// A file that exists and opens for reading; a name holding a NUL, which
// would name some other file on the host, is none.
bool FileReadable(const std::string& dosPath);
// Size of an existing file, or a DOS code in rc.
int64_t FileSize(const std::string& dosPath, int& rc);

}  // namespace dos
