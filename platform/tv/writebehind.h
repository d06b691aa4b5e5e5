#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tv/dosstream.h"

namespace tv {

// A file written from front to back by a thread of its own, so a writer
// making many megabytes does not wait on the disk unless it outruns it.
// Write copies the bytes; WriteTaken takes a string's bytes without a copy.
// An existing file is written over in place, its cached pages reused, which
// costs a fraction of making new ones, and Drain cuts what is left of it.
// The thread writes whole pages from page boundaries, which never makes the
// system read back a page it no longer holds; the last part page waits for
// the next hand-over or for Drain. Up to a few hand-overs wait their turn;
// Flush hands the bytes over when there is room among them and never
// waits; Drain hands over the rest and waits for every byte. A failed write shows in status from the next call on, and
// nothing after it reaches the file. Read, Seek, GetSize and Truncate are
// refused.
class TWriteBehindStream : public TDosStream {
public:
  // bufSize: how many bytes are gathered before they are handed over.
  TWriteBehindStream(const std::string& fileName, size_t bufSize);
  // Writes what is left and waits for it.
  ~TWriteBehindStream() override;
  TWriteBehindStream(const TWriteBehindStream&) = delete;
  TWriteBehindStream& operator=(const TWriteBehindStream&) = delete;

  void Write(const void* buf, size_t n) override;
  // The same for bytes, which are taken; bytes is left empty, holding the
  // room of bytes written earlier where there is some, for the caller to
  // fill again (freeing and making the room anew was slow).
  void WriteTaken(std::string& bytes);
  int64_t GetPos() override;
  void Flush() override;
  void Drain();
  // Hands over all that is left, to the last part page, without waiting
  // for it to be written: the caller can do other work meanwhile, then
  // Drain.
  void WriteRest();
  // How many bytes from the start are in the file: after a failed write,
  // those it wrote before it failed too.
  int64_t Written();

  void Read(void* buf, size_t n) override;
  int64_t GetSize() override;
  void Seek(int64_t pos) override;
  void Truncate() override;

private:
  // The copied bytes become a piece of their own.
  void CloseCopy();
  // Hands the pieces over: after the thread is done with the last ones when
  // wait, else only when it is (true when they went). last: the file ends
  // there for now, part page and all.
  bool HandOver(bool wait, bool last);
  void Run();
  void WriteBatch(std::vector<std::string>& batch, bool last);
  // Under the lock: a failure of the thread's becomes the status.
  void TakeFailure();

  size_t bufSize_;
  // The caller's.
  std::string copy_;
  std::vector<std::string> pieces_;
  size_t pieceBytes_ = 0;
  int64_t pos_ = 0;
  // Shared, under the lock.
  std::mutex mutex_;
  std::condition_variable changed_;
  struct TBatch {
    std::vector<std::string> pieces;
    bool last = false;
  };
  // Handed over and not yet written, the first one being written. Enough
  // let the caller go on while the thread falls behind for a while: on a
  // machine with every core busy the thread waits its turn for the
  // processor, and with 4 a scan's deliverer waited on it (sixteen made a
  // month's scan on all cores 8 to 18 per cent faster).
  static constexpr std::size_t kMostQueued = 16;
  std::deque<TBatch> queued_;
  int64_t written_ = 0;
  int failure_ = 0;  // the DOS code of the failed write
  bool closing_ = false;
  // The thread's.
  std::string carry_;  // the last part page, not yet written
  std::vector<std::string> done_;  // the pieces last written, to free
  // Written pieces, emptied, for WriteTaken to give back: the thread's,
  // under the lock, and those the caller has taken from it.
  std::vector<std::string> spare_;
  std::size_t spareBytes_ = 0;  // their room, all told
  std::vector<std::string> stash_;
  int64_t offset_ = 0;  // where carry_ begins
  bool regular_ = false;  // a file with a length to cut
  std::thread thread_;
};

}  // namespace tv
