#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tv/dosstream.h"

namespace tv {

// A file written from front to back by a thread of its own: Write fills
// one buffer while the thread writes the other, so a writer making many
// megabytes never waits on the disk unless it outruns it. An existing file
// is written over in place, its cached pages reused, which costs a fraction
// of making new ones; Drain cuts what is left of it past the last byte.
// Flush hands over the whole pages the buffer holds, without waiting; Drain
// hands over the rest and waits for every byte. A failed write shows in
// status from the next call on, and nothing after it reaches the file.
// Read, Seek, GetSize and Truncate are refused.
class TWriteBehindStream : public TDosStream {
public:
  TWriteBehindStream(const std::string& fileName, size_t bufSize);
  // Writes what is left and waits for it.
  ~TWriteBehindStream() override;
  TWriteBehindStream(const TWriteBehindStream&) = delete;
  TWriteBehindStream& operator=(const TWriteBehindStream&) = delete;

  void Write(const void* buf, size_t n) override;
  int64_t GetPos() override;
  void Flush() override;
  void Drain();
  // How many bytes from the start are in the file.
  int64_t Written();

  void Read(void* buf, size_t n) override;
  int64_t GetSize() override;
  void Seek(int64_t pos) override;
  void Truncate() override;

private:
  // Hands over the first n bytes of the buffer; the rest moves to the front.
  void HandOver(size_t n);
  void Run();
  // Under the lock: a failure of the thread's becomes the status.
  void TakeFailure();

  std::vector<char> fill_;   // the caller's
  size_t fillLen_ = 0;
  int64_t pos_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<char> queued_;  // the thread's while queuedLen_ > 0
  size_t queuedLen_ = 0;
  int64_t written_ = 0;
  int failure_ = 0;  // the DOS code of the failed write
  bool closing_ = false;
  bool regular_ = false;  // a file with a length to cut
  std::thread thread_;
};

}  // namespace tv
