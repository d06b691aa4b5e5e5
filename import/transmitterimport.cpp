/*
 * Takes a transmitter list from JSON text or a file into the table and its file on disk. Reading
 * yields records and a verdict on the reply, and only an Ok verdict leads on to merging. The merge
 * is done on a copy, which replaces the caller's table after any write has succeeded. The result
 * structure carries error codes and counts through to the function that words the closing message.
 */
#include "import/transmitterimport.h"

#include <nlohmann/json.hpp>
#include <set>

#include "common/text/doserror.h"
#include "import/elementupdate.h"
#include "platform/dos/doserror.h"
#include "platform/dos/file.h"
#include "store/folderwrites.h"

namespace {

// More than the whole database holds many times over: a reply this large
// is not one.
constexpr std::size_t kMaxFileBytes = 64u << 20;

int ReadWhole(const std::string& path, std::string& text) {
  dos::TFile file;
  if (int rc = file.Open(path, dos::TOpenMode::kRead); rc != 0) return rc;
  std::int64_t size = 0;
  if (int rc = file.Size(size); rc != 0) return rc;
  // Tested before the buffer is sized, so an oversized file costs no memory. A file of exactly
  // 67108864 bytes still passes.
  if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) return dos::kNotEnoughMemory;
  text.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  const int rc = file.Read(text.data(), text.size(), got);
  file.Close();
  if (rc != 0) return rc;
  // Cut to what was really read, so no zero padding reaches the parser.
  text.resize(got);
  return 0;
}

}  // namespace

TTransmitterRead ReadTransmitterReply(std::string_view text) {
  TTransmitterRead out;
  if (LooksLikeWebPage(text)) {
    out.reply = TTransmitterReply::WebPage;
    return out;
  }
  // This return and the next leave the reply at its default, Damaged.
  if (!NestsWithin(text, kMaxTransmitterNesting)) return out;
  // Parsing without exceptions: a damaged download is an ordinary input.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) return out;
  for (const nlohmann::ordered_json& item : doc) {
    TTransmitter t;
    // Each item is turned back into text for the record parser, and one bad item costs only
    // itself: two good and one bad give Ok with skipped at 1.
    if (ParseTransmitterRecord(item.dump(), t)) out.records.push_back(std::move(t));
    else ++out.skipped;
  }
  out.reply = out.records.empty() ? TTransmitterReply::NoRecords : TTransmitterReply::Ok;
  return out;
}

TTransmitterImport ImportTransmitterText(std::string_view text, TTransmitterTable& table,
                                         const std::string& fileName) {
  TTransmitterImport out;
  TTransmitterRead read = ReadTransmitterReply(text);
  out.reply = read.reply;
  out.skipped = read.skipped;
  if (read.reply != TTransmitterReply::Ok) return out;
  // Counts satellites once each: records for catalog numbers 5, 5 and 7 give 3 records and 2
  // satellites.
  std::set<long> sats;
  for (const TTransmitter& t : read.records) sats.insert(t.catalogNumber);
  TTransmitterTable merged = table;
  out.changed = merged.Merge(read.records);
  out.records = static_cast<int>(read.records.size());
  out.satellites = static_cast<int>(sats.size());
  // The table takes the records only once the file holds them; the copy
  // without the folder's lock keeps them for its run only.
  if (int rc = FolderWritesAllowed ? WriteTransmitterFile(fileName, merged) : 0; rc != 0) {
    // The counts are already filled in here, so they mean something only when Ok() is true.
    out.saveError = rc;
    return out;
  }
  table = std::move(merged);
  return out;
}

TTransmitterImport ImportTransmitterFile(const std::string& path, TTransmitterTable& table,
                                         const std::string& fileName) {
  std::string text;
  if (int rc = ReadWhole(path, text); rc != 0) {
    TTransmitterImport out;
    out.openError = rc;
    return out;
  }
  return ImportTransmitterText(text, table, fileName);
}

std::vector<std::string> TransmitterImportLines(const TTransmitterImport& r, const std::string& from) {
  // Must come first: after a failed open the reply is still Damaged, and the message would blame
  // the contents.
  if (r.openError != 0) return {"Cannot read " + from, DosErrorText(r.openError)};
  switch (r.reply) {
    case TTransmitterReply::WebPage: return {from, "is a web page, not transmitter records."};
    case TTransmitterReply::Damaged: return {from, "is not a whole list of transmitter records."};
    case TTransmitterReply::NoRecords: return {from, "holds no transmitter records."};
    case TTransmitterReply::Ok: break;
  }
  if (r.saveError != 0) return {std::string("Cannot write ") + kTransmitterFileName, DosErrorText(r.saveError)};
  return {std::to_string(r.records) + " transmitters of " + std::to_string(r.satellites) + " satellites",
          "read from " + from};
}
