/*
 * Fetches one pass from a file of records that follow each other without a gap. A record is found
 * by its offset when the caller has one, otherwise by reading all those before it.
 */
#include "scan/passfile.h"

#include "platform/dos/file.h"
#include "platform/tv/bufstream.h"

namespace {

// One record at the stream's position: the type key, checked, then the pass.
std::unique_ptr<TPass> ReadRecord(tv::TStream& s) {
  std::uint16_t key = s.ReadU16();
  if (s.status != tv::stOk) return nullptr;
  if (key != kPassType) {
    s.Error(tv::stGetError, key);
    return nullptr;
  }
  // Owned at once, so a pass that Build returns after a read error is freed.
  std::unique_ptr<TPass> pass(TPass::Build(s));
  if (s.status != tv::stOk) return nullptr;
  return pass;
}

}  // namespace

std::unique_ptr<TPass> ReadPass(std::int32_t sequence, const std::string& fileName,
                                const std::vector<std::int64_t>* offsets) {
  if (sequence < 0) return nullptr;
  tv::TBufStream s(fileName, tv::stOpenRead, kOrbitsBufferSize);
  if (s.status != tv::stOk) return nullptr;
  if (offsets != nullptr && static_cast<std::size_t>(sequence) < offsets->size()) {
    s.Seek((*offsets)[static_cast<std::size_t>(sequence)]);
    return ReadRecord(s);
  }
  for (std::int32_t i = 0;; ++i) {
    std::unique_ptr<TPass> pass = ReadRecord(s);
    // A failed read, such as at the end of the file, gives null and ends this otherwise unbounded
    // loop.
    if (pass == nullptr || i == sequence) return pass;
  }
}

void DeleteOrbitsFile(const std::string& fileName) {
  if (dos::FileExists(fileName)) dos::Erase(fileName);
}
