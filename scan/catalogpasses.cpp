/*
 * Keeps the lines of a long pass list in a file of fixed records, with one small row per pass in
 * memory. Records gather in a buffer that is written in blocks. Sorting moves the rows and not the
 * file, so each row carries the record number that finds its line again. A failed create or write
 * stays in error_ and stops further adding until Create starts over.
 */
#include "scan/catalogpasses.h"

#include <algorithm>

namespace {

// Records gathered before a write.
constexpr std::size_t kPendingBytes = 1u << 20;

}  // namespace

TCatalogPassList::~TCatalogPassList() { Drop(); }

void TCatalogPassList::Drop() {
  if (!file_.IsOpen()) return;
  // Another copy's list made at the name since stays.
  const bool ours = file_.IsAt(fileName_);
  // Closed only after the IsAt test, which asks the open file.
  file_.Close();
  if (ours) dos::Erase(fileName_);
}

int TCatalogPassList::Create(const std::string& fileName) {
  Drop();
  rows_.clear();
  pending_.clear();
  fileName_ = fileName;
  // A new file, not the old one emptied: emptying would empty another
  // copy's list under it.
  if (dos::FileExists(fileName)) dos::Erase(fileName);
  error_ = file_.Create(fileName);
  return error_;
}

void DeleteCatalogPassFile(const std::string& fileName) {
  if (dos::FileExists(fileName)) dos::Erase(fileName);
}

bool TCatalogPassList::Flush() {
  if (pending_.empty() || error_ != 0) return error_ == 0;
  // The pending records belong to the last rows, so the block starts after the rows already
  // written: with 26216 rows and 13108 pending, at record 13108, byte 1048640. The seek is needed
  // because Line moves the file position.
  error_ = file_.Seek(static_cast<std::int64_t>((rows_.size() - pending_.size() / kCatalogPassRecord) *
                                                kCatalogPassRecord));
  if (error_ == 0) error_ = file_.Write(pending_.data(), pending_.size());
  pending_.clear();
  return error_ == 0;
}

bool TCatalogPassList::Add(double aos, const std::string& line, std::uint32_t entry) {
  // Record numbers have 32 bits, so adding stops before the row count outgrows them.
  if (error_ != 0 || !file_.IsOpen() || rows_.size() >= 0xFFFFFFFFu) return false;
  std::string record = line.substr(0, kCatalogPassRecord);
  record.resize(kCatalogPassRecord, ' ');
  pending_ += record;
  rows_.push_back({aos, static_cast<std::uint32_t>(rows_.size()), entry});
  return pending_.size() < kPendingBytes || Flush();
}

int TCatalogPassList::Finish() {
  Flush();
  std::stable_sort(rows_.begin(), rows_.end(), [](const TRow& a, const TRow& b) { return a.aos < b.aos; });
  return error_;
}

std::string TCatalogPassList::Line(std::size_t index) {
  // Flushing first lets a record still in the buffer be read too.
  if (index >= rows_.size() || !file_.IsOpen() || !Flush()) return {};
  std::string record(kCatalogPassRecord, ' ');
  std::size_t got = 0;
  if (file_.Seek(static_cast<std::int64_t>(rows_[index].record) * kCatalogPassRecord) != 0 ||
      file_.Read(record.data(), record.size(), got) != 0)
    return {};
  record.resize(got);
  while (!record.empty() && record.back() == ' ') record.pop_back();
  return record;
}
