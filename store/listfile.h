#pragma once

#include <memory>
#include <string>

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/system.h"
#include "platform/tv/bufstream.h"
#include "store/listlimit.h"
#include "store/memory.h"
#include "store/partialload.h"

// Reading and writing a whole sorted list as one stream object: the common
// body of the satellite and site database files.
namespace store_detail {

inline constexpr size_t kFileBufferSize = 16384;
inline constexpr int kListDelta = 10;

// A new empty master list, with the capacity and growth of the files' lists.
template <class TList>
std::unique_ptr<TList> NewMasterList() {
  return std::make_unique<TList>(kListLimit, kListDelta);
}

// State of one database file between its read and its writes.
struct TListFileState {
  // The last read of the file found it but could not take it in whole; an
  // empty list then does not mean the user emptied the database.
  bool readFailed = false;
  TPartialLoad partial;
  std::string readFrom;  // the host path that read was of
};

// True when a write goes to the file the state was read from: only that
// file's partial read is what a write over it would lose.
inline bool SameFileAsRead(const std::string& name, const TListFileState& state) {
  return !state.readFrom.empty() && dos::HostPath(name) == state.readFrom;
}

// After a list read whole by the stream: true when more records of the
// list's type follow what its Count let it take (a lowered Count), or it
// held more than a list keeps. The end flag byte was read from where the
// next record's type would begin.
template <class TList>
bool RecordsLeftBehind(tv::TBufStream& s, const TList& list) {
  if (list.Capped() > 0) return true;
  int64_t pos = s.GetPos();
  if (s.status != tv::stOk || pos < 1 || pos + 1 > s.GetSize()) return false;
  s.Seek(pos - 1);
  std::uint16_t next = s.ReadU16();
  return s.status == tv::stOk && next == TList::kItemType;
}

template <class TList>
int ReadListFile(const std::string& name, std::unique_ptr<TList>& list, TListFileState& state) {
  int result = 0;
  bool found = dos::FileExists(name);
  state.partial = TPartialLoad{};
  state.readFrom = dos::HostPath(name);
  {
    tv::TBufStream s(name, tv::stOpenRead, kFileBufferSize);
    if (s.status != tv::stOk) {
      result = s.status;
    } else if (s.GetSize() < dos::MemAvail() - kMemoryReserve) {
      tv::TObject* obj = s.Get();
      if (auto* read = dynamic_cast<TList*>(obj)) {
        // A list that cannot grow would refuse every later addition.
        if (read->Delta() == 0) read->SetDelta(kListDelta);
        list.reset(read);
        if (s.status == tv::stOk && RecordsLeftBehind(s, *read)) state.partial.unseen = true;
      } else {
        delete obj;
        // Some other registered object: not this database.
        if (obj != nullptr && s.status == tv::stOk) s.Error(tv::stGetError, 0);
        // A nil object is no list either.
        if (obj == nullptr && s.status == tv::stOk) s.Error(tv::stReadError, 0);
      }
      result = s.status;
    } else {
      result = kOutOfMemory;
    }
    s.Reset();
  }
  if (!list) list = NewMasterList<TList>();
  state.readFailed = found && result != 0;
  state.partial.partial = state.readFailed || state.partial.unseen;
  state.partial.kept = list->Count();
  state.partial.backedUp = false;
  state.partial.backup = state.partial.partial ? FreeBackupName(name) : std::string();
  return result;
}

template <class TList>
int WriteListFile(const std::string& name, const TList* list, TListFileState& state, int* dosError) {
  if (list == nullptr) return 0;
  // An emptied database is written as an empty list, so deleted entries do
  // not return at the next start; but a first start (no file) creates no
  // file, and a file that could not be read is not replaced by nothing.
  const bool overRead = SameFileAsRead(name, state);
  if (list->Count() == 0 && ((overRead && state.readFailed) || !dos::FileExists(name))) return 0;
  if (dos::MemAvail() <= kMemoryReserve) return kOutOfMemory;
  // The records a partial read left behind survive in the backup.
  if (overRead && state.partial.partial && !state.partial.backedUp) {
    if (dos::FileExists(name)) {
      if (dos::FileExists(state.partial.backup)) state.partial.backup = FreeBackupName(name);
      if (int rc = CopyToBackup(name, state.partial.backup); rc != 0) {
        if (dosError) *dosError = rc;
        return tv::stError;
      }
    }
    state.partial.backedUp = true;
  }
  tv::TBufStream s(name, tv::stCreateReplacing, kFileBufferSize);
  if (s.status == tv::stOk) s.Put(list);
  int result = s.status == tv::stOk ? s.Commit() : s.status;
  if (result == 0 && overRead) state.readFailed = false;
  if (result != 0 && dosError) *dosError = s.errorInfo;
  return result;
}

}  // namespace store_detail
