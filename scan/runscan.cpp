#include "scan/runscan.h"

#include <chrono>
#include <deque>
#include <thread>

#include "platform/dos/file.h"
#include "platform/tv/writebehind.h"
#include "store/satcollection.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr auto kRedraw = std::chrono::milliseconds(kScanRedrawMs);
constexpr auto kEscTest = std::chrono::milliseconds(5);
// With one thread Progress comes at every step; the clock is read once in
// this many.
constexpr unsigned kStepsPerClockRead = 64;

class TFileReceiver : public TScanReceiver {
public:
  // behind: the file itself when it is written behind, or null. spare:
  // the last scan's entries, to be used again.
  TFileReceiver(const TScanJob& job, const std::vector<std::string>& names, tv::TStream& file,
                tv::TWriteBehindStream* behind, TScanDisplay& display, bool everyStep, std::vector<TPassEntry*> spare)
      : fresh_(*job.list), job_(job), names_(names), file_(file), behind_(behind), display_(display), everyStep_(everyStep),
        spare_(std::move(spare)) {
    // The record holds the points; the list keeps the line and the AOS.
    wantsPoints = false;
  }
  ~TFileReceiver() override {
    for (TPassEntry* e : fresh_.TakeAll()) delete e;
    // Freed by a thread of their own: there can be thousands.
    if (!spare_.empty())
      std::thread([spare = std::move(spare_)] {
        for (TPassEntry* e : spare) delete e;
      }).detach();
  }
  TFileReceiver(const TFileReceiver&) = delete;
  TFileReceiver& operator=(const TFileReceiver&) = delete;

  bool StorePass(const TPass& pass, const std::string& line, std::string& record) override {
    std::int64_t at = file_.GetPos();
    std::size_t size = record.size();
    // Taken as it is where the file is written behind: its bytes are not
    // copied on the thread every pass goes through.
    if (behind_ != nullptr) {
      behind_->WriteTaken(record);
    } else {
      file_.Write(record.data(), size);
    }
    std::int64_t end = at + static_cast<std::int64_t>(size);
    unflushed_ += size;
    // The file is flushed each time a share of what it holds is waiting, so
    // a full disk costs the list at most that share of its passes, yet a
    // long scan needs few write calls.
    if (unflushed_ >= FlushInterval()) Flush();
    if (file_.status != tv::stOk) return WriteFailed();
    TPassEntry* entry = MakeEntry(line, pass.elements.Epoch);
    if (job_.offsets != nullptr) job_.offsets->push_back(at);
    ++sequence_;
    if (!job_.list->HasRoom(static_cast<int>(fresh_.Size()) + 1)) {
      delete entry;
      listFull = true;
      return false;
    }
    fresh_.Add(entry);
    pending_.push_back({entry, end});
    return true;
  }

  // The list refuses the pass after these.
  std::size_t PassRoom() const override {
    if (writeFailed || listFull) return 0;
    int room = job_.list->Room() - static_cast<int>(fresh_.Size());
    return room > 0 ? static_cast<std::size_t>(room) : 0;
  }

  // The passes stored since the last time join the list in one merge, and
  // the display shows the last of them.
  void Settle() {
    if (fresh_.Empty()) return;
    TPassList& list = *job_.list;
    int at = fresh_.MoveTo(list);
    int count = list.Count();
    display_.ListChanged(count, count > 1 ? at : 0);
  }

  // The last records reach the disk; false when they cannot.
  bool Finish() {
    Flush();
    if (behind_ != nullptr) {
      behind_->Drain();
      Confirm();
    }
    return file_.status == tv::stOk || WriteFailed();
  }

  bool Progress(int satellite, double t, bool visible) override {
    if (everyStep_ && (++calls_ % kStepsPerClockRead) != 1) return false;
    TClock::time_point now = TClock::now();
    if (!drawn_ || now - lastDraw_ >= kRedraw) {
      drawn_ = true;
      lastDraw_ = now;
      Settle();
      display_.ShowProgress(ProgressLine(names_[static_cast<std::size_t>(satellite)], t, visible, job_.style));
    }
    if (now - lastEsc_ >= kEscTest) {
      lastEsc_ = now;
      if (display_.EscPressed()) return true;
    }
    return false;
  }

  // The passes so far are sorted while the workers scan, so few are left
  // for the merge the end of the scan waits for.
  void Idle() override { fresh_.SortSome(); }

  void Skipped(int satellite, TOrbitFault) override { skipped.push_back(names_[static_cast<std::size_t>(satellite)]); }

  bool writeFailed = false;
  bool listFull = false;
  std::vector<std::string> skipped;

private:
  // A new entry, or a spare one made over: thousands of entries made and
  // freed were much of the time of the thread every pass goes through.
  TPassEntry* MakeEntry(const std::string& line, double aos) {
    if (spare_.empty()) return new TPassEntry(sequence_, line, aos);
    TPassEntry* entry = spare_.back();
    spare_.pop_back();
    entry->sequence = sequence_;
    entry->line.assign(line, 0, kPassLineMost);
    entry->aos = aos;
    return entry;
  }

  // An eighth of what is on disk, from one read buffer to one write buffer.
  // (A file written behind also holds the few hand-overs its thread has
  // not written in doubt.)
  std::size_t FlushInterval() const {
    std::size_t share = flushed_ / 8;
    return share < kOrbitsBufferSize ? kOrbitsBufferSize : share > kOrbitsWriteBufferSize ? kOrbitsWriteBufferSize : share;
  }

  void Flush() {
    file_.Flush();
    flushed_ += unflushed_;
    unflushed_ = 0;
    Confirm();
  }

  // The entries whose records are sure to be in the file leave pending_.
  void Confirm() {
    // After a failure the stream written behind still knows how far the
    // file got (its thread may have been well behind the last confirm); a
    // plain stream's position then means nothing.
    if (behind_ == nullptr && file_.status != tv::stOk) return;
    std::int64_t sure = behind_ != nullptr ? behind_->Written() : file_.GetPos();
    while (!pending_.empty() && pending_.front().second <= sure) pending_.pop_front();
  }

  // Entries whose records may not have reached the disk leave the list: no
  // entry names a record that is not in the file.
  bool WriteFailed() {
    if (!writeFailed) {
      writeFailed = true;
      Settle();
      Confirm();
      for (const auto& [e, end] : pending_) job_.list->Free(e);
      pending_.clear();
      int count = job_.list->Count();
      display_.ListChanged(count, count > 0 ? count - 1 : 0);
      display_.Warning({"Cannot write to temporary file!", "Could be that the disk is full.", "Scan terminated."});
    }
    return false;
  }

  // Stored, not yet in the list.
  TFreshPasses fresh_;
  // In the list (or about to be), records not sure to be in the file, with
  // where each ends, in file order.
  std::deque<std::pair<TPassEntry*, std::int64_t>> pending_;
  std::size_t unflushed_ = 0;
  std::size_t flushed_ = 0;
  const TScanJob& job_;
  const std::vector<std::string>& names_;
  tv::TStream& file_;
  tv::TWriteBehindStream* behind_;
  TScanDisplay& display_;
  bool everyStep_;
  std::int32_t sequence_ = 0;
  unsigned calls_ = 0;
  bool drawn_ = false;
  TClock::time_point lastDraw_{}, lastEsc_{};
  // The last scan's entries, not yet used again.
  std::vector<TPassEntry*> spare_;
};

}  // namespace

std::vector<std::string> SkippedLines(const std::vector<std::string>& names) {
  // The names wrapped to the message box, on at most three lines; what does
  // not fit is counted on the last.
  constexpr std::size_t kWidth = 36;
  constexpr std::size_t kNameLines = 3;
  struct TRow {
    std::string text;
    std::size_t names = 0;
  };
  std::vector<TRow> rows;
  for (const std::string& full : names) {
    std::string name = full.substr(0, kWidth - 1);
    if (rows.empty() || rows.back().text.size() + 2 + name.size() + 1 > kWidth) {
      if (!rows.empty()) rows.back().text += ",";
      rows.push_back({name, 1});
    } else {
      rows.back().text += ", " + name;
      ++rows.back().names;
    }
  }
  std::vector<std::string> lines{kScanSkippedHeading};
  std::size_t shown = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows.size() > kNameLines && i + 1 == kNameLines) {
      lines.push_back("and " + std::to_string(names.size() - shown) + " more");
      break;
    }
    lines.push_back(rows[i].text);
    shown += rows[i].names;
  }
  return lines;
}

void SetScanSatellites(TScanJob& job, const TSatCollection& from, std::vector<const TSatellite*> chosen) {
  job.listGoesOn = !chosen.empty() && from.Count() > 0 && chosen.back() != from.SatAt(from.Count() - 1);
  job.satellites = std::move(chosen);
}

TScanOutcome RunScan(const TScanJob& job, TScanDisplay& display) {
  // The last scan's entries are made over into this one's.
  std::vector<TPassEntry*> spare = job.list->TakeAll();
  if (job.offsets != nullptr) job.offsets->clear();
  display.ListChanged(0, 0);

  // Written behind: the disk's share of the work goes to a thread of its
  // own, off the thread that hands the passes on. The last scan's file is
  // written over: emptying a large file first, or dropping it for a new
  // one, cost the system more than the scan.
  std::unique_ptr<tv::TStream> file;
  tv::TWriteBehindStream* behind = nullptr;
  if (job.createFile) {
    file = job.createFile(job.fileName);
  } else {
    auto own = std::make_unique<tv::TWriteBehindStream>(job.fileName, kOrbitsWriteBufferSize);
    behind = own.get();
    file = std::move(own);
  }
  if (file == nullptr || file->status != tv::stOk) {
    for (TPassEntry* e : spare) delete e;
    display.Warning({"Cannot open temporary file!", "Scan terminated."});
    return {TScanEnd::Refused, -1};
  }

  TScanPropagators satellites;
  std::vector<std::string> names;
  for (const TSatellite* sat : job.satellites) {
    satellites.push_back(sat->MakePropagator());
    names.push_back(sat->elements.Name.Str());
  }

  int threads = job.threads <= 0 ? ScanThreads() : job.threads;
  TFileReceiver receiver(job, names, *file, behind, display, threads <= 1 || satellites.size() <= 1,
                         std::move(spare));
  TScanOptions options;
  options.threads = threads;
  options.memoryReserve = job.memoryReserve;
  TScanOutcome outcome = RunScanCore(satellites, job.sites, job.span, job.style, options, receiver);
  // The file's last records are written while the list takes the last
  // entries.
  if (behind != nullptr && !receiver.writeFailed) behind->WriteRest();
  receiver.Settle();
  if (!receiver.writeFailed && !receiver.Finish() && outcome.end == TScanEnd::Completed)
    outcome = {TScanEnd::Refused, static_cast<int>(satellites.size()) - 1};
  file.reset();

  // While the scan runs the focus follows each new pass; the list it
  // leaves opens on the first pass, however the scan ended.
  display.ListChanged(job.list->Count(), 0);
  if (outcome.end == TScanEnd::Completed) {
    if (!receiver.skipped.empty()) display.Information(SkippedLines(receiver.skipped));
    return outcome;
  }
  if (outcome.end == TScanEnd::OutOfMemory || receiver.listFull) {
    // Shown even after the last satellite: the list is not complete.
    display.Warning({"Not enough memory available!"});
    return outcome;
  }
  // An Esc or a failed write: the message only when another satellite of
  // the list they were chosen from was still to come.
  bool more = outcome.satellite >= 0 &&
              (static_cast<std::size_t>(outcome.satellite) + 1 < job.satellites.size() || job.listGoesOn);
  if (more) display.Information({"Scan Terminated."});
  return outcome;
}
