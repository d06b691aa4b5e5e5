/*
 * Converts help topics to and from their file image and looks them up for the viewer.
 * CheckHelpData holds the consistency rules for both directions: callers apply it before
 * WriteHelpData, and ReadHelpData applies it to what it has parsed. Load reads a whole file into
 * memory, parses it and wraps the result in a THelpFile, whose lookups then give a topic for any
 * context or index.
 */
#include "platform/tv/helpfile.h"

#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/tv/memstream.h"

namespace tv {

namespace {

// Exactly eight characters with no terminating zero, so sizeof writes just the magic.
constexpr char kMagic[8] = {'O', 'W', 'H', 'E', 'L', 'P', '\r', '\x1a'};
constexpr uint16_t kVersion = 1;

// Help text fields: a 16-bit length, then the characters.
void WriteText(TMemoryStream& w, const std::string& s) {
  // The cast would cut a longer text's length while all its bytes were still written;
  // CheckHelpData rules out texts over 65535 bytes beforehand.
  w.WriteU16(static_cast<uint16_t>(s.size()));
  w.Write(s.data(), s.size());
}

std::string ReadText(TMemoryStream& r) {
  size_t n = r.ReadU16();
  // The length is checked against what is left before the string is allocated. The failure is
  // recorded in the stream's status, which callers test later, so an empty result alone does not
  // mean an error.
  if (r.status != stOk || r.Remaining() < n) {
    r.Error(stReadError, 0);
    return {};
  }
  std::string s(n, '\0');
  r.Read(s.data(), n);
  return s;
}

}  // namespace

std::string CheckHelpData(const THelpData& data) {
  // Keeps every index below kNoTopic: the largest count allowed gives 0xFFFFFFFD as the last
  // index.
  if (data.topics.size() > 0xFFFFFFFEu) return "too many topics";
  for (const auto& [ctx, topic] : data.contexts)
    if (topic >= data.topics.size()) return "context " + std::to_string(ctx) + " names a missing topic";
  for (size_t t = 0; t < data.topics.size(); ++t) {
    const THelpTopic& topic = data.topics[t];
    std::string where = "topic " + std::to_string(t);
    if (topic.title.size() > 0xFFFF) return where + ": title too long";
    if (topic.paragraphs.size() > 0xFFFF) return where + ": too many paragraphs";
    if (topic.crossRefs.size() > 0xFFFF) return where + ": too many cross references";
    for (const auto& p : topic.paragraphs)
      if (p.text.size() > 0xFFFF) return where + ": paragraph too long";
    for (const auto& r : topic.crossRefs) {
      if (r.target >= data.topics.size()) return where + ": cross reference to a missing topic";
      // Must come before the paragraph is indexed on the next line.
      if (r.paragraph >= topic.paragraphs.size()) return where + ": cross reference outside the text";
      const std::string& text = topic.paragraphs[r.paragraph].text;
      if (r.length == 0 || size_t(r.offset) + r.length > text.size())
        return where + ": cross reference outside its paragraph";
    }
  }
  return {};
}

std::vector<uint8_t> WriteHelpData(const THelpData& data) {
  TMemoryStream w;
  w.Write(kMagic, sizeof kMagic);
  w.WriteU16(kVersion);
  w.WriteU32(static_cast<uint32_t>(data.topics.size()));
  w.WriteU32(static_cast<uint32_t>(data.contexts.size()));
  for (const auto& [ctx, topic] : data.contexts) {
    w.WriteU16(ctx);
    w.WriteU32(topic);
  }
  size_t indexPos = w.Bytes().size();
  // Reserves the offset table with zeros, since a topic's position is known only when it is
  // written; the loop below patches each entry. Without contexts the header takes 18 bytes, so two
  // topics have their entries at 18 and 22 and the first topic starts at 26.
  for (size_t i = 0; i < data.topics.size(); ++i) w.WriteU32(0);
  for (size_t i = 0; i < data.topics.size(); ++i) {
    const THelpTopic& t = data.topics[i];
    w.PatchU32(indexPos + 4 * i, static_cast<uint32_t>(w.Bytes().size()));
    WriteText(w, t.title);
    w.WriteU16(static_cast<uint16_t>(t.paragraphs.size()));
    for (const auto& p : t.paragraphs) {
      w.WriteU8(p.wrap ? 1 : 0);
      WriteText(w, p.text);
    }
    w.WriteU16(static_cast<uint16_t>(t.crossRefs.size()));
    for (const auto& r : t.crossRefs) {
      w.WriteU32(r.target);
      w.WriteU16(r.paragraph);
      w.WriteU16(r.offset);
      w.WriteU16(r.length);
    }
  }
  std::string out = w.TakeBytes();
  return std::vector<uint8_t>(out.begin(), out.end());
}

std::optional<THelpData> ReadHelpData(const std::vector<uint8_t>& bytes) {
  TMemoryStream r(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  for (char c : kMagic)
    if (r.ReadU8() != static_cast<uint8_t>(c)) return std::nullopt;
  if (r.ReadU16() != kVersion || r.status != stOk) return std::nullopt;
  uint32_t topicCount = r.ReadU32();
  uint32_t contextCount = r.ReadU32();
  // Each entry takes bytes in the file, so counts larger than the file are lies;
  // checking first keeps a damaged header from asking for gigabytes.
  if (r.status != stOk || uint64_t(contextCount) * 6 + uint64_t(topicCount) * 4 > r.Remaining()) return std::nullopt;
  THelpData data;
  for (uint32_t i = 0; i < contextCount; ++i) {
    uint16_t ctx = r.ReadU16();
    uint32_t topic = r.ReadU32();
    // emplace reports false for a context already present, so a file that lists one twice is
    // refused.
    if (topic >= topicCount || !data.contexts.emplace(ctx, topic).second) return std::nullopt;
  }
  std::vector<uint32_t> offsets(topicCount);
  for (auto& o : offsets) o = r.ReadU32();
  // One test covers both loops above, relying on the status staying set after a failed read.
  if (r.status != stOk) return std::nullopt;
  data.topics.resize(topicCount);
  for (uint32_t i = 0; i < topicCount; ++i) {
    // Topics are found through the table alone, so they may lie in the file in any order.
    r.Seek(offsets[i]);
    if (r.status != stOk) return std::nullopt;
    THelpTopic& t = data.topics[i];
    t.title = ReadText(r);
    uint16_t pc = r.ReadU16();
    // A paragraph takes at least 3 bytes, one for the flags and two for the length, so a count of
    // 1000 with fewer than 3000 bytes left is refused before anything is allocated.
    if (r.status != stOk || pc * 3u > r.Remaining()) return std::nullopt;
    t.paragraphs.resize(pc);
    for (auto& p : t.paragraphs) {
      uint8_t flags = r.ReadU8();
      // Bits other than the wrap flag are refused rather than ignored.
      if (flags > 1) return std::nullopt;
      p.wrap = flags & 1;
      p.text = ReadText(r);
    }
    uint16_t rc = r.ReadU16();
    // Each cross reference takes 4 + 2 + 2 + 2 = 10 bytes.
    if (r.status != stOk || rc * 10u > r.Remaining()) return std::nullopt;
    t.crossRefs.resize(rc);
    for (auto& x : t.crossRefs) {
      x.target = r.ReadU32();
      x.paragraph = r.ReadU16();
      x.offset = r.ReadU16();
      x.length = r.ReadU16();
    }
    if (r.status != stOk) return std::nullopt;
  }
  // Targets and text ranges can be checked only now, because a reference may point to a topic that
  // is read later.
  if (!CheckHelpData(data).empty()) return std::nullopt;
  return data;
}

// noTopic is a member so that Topic can return a reference even when nothing matches; such
// references are valid as long as this object is.
THelpFile::THelpFile(THelpData d) : data(std::move(d)) {
  noTopic.title = "No help";
  noTopic.paragraphs.push_back({false, ""});
  noTopic.paragraphs.push_back({false, "  No help available in this context."});
}

std::optional<THelpFile> THelpFile::Load(const std::string& dosPath) {
  dos::TFile f;
  std::string path = !dosPath.empty() && dosPath[0] == '/' ? dos::DosPathOf(dosPath) : dosPath;
  if (path.empty() || f.Open(path, dos::TOpenMode::kRead) != 0) return std::nullopt;
  int64_t size = 0;
  // A help file is small; anything huge is not one of ours.
  if (f.Size(size) != 0 || size < 0 || size > (64 << 20)) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t got = 0;
  // An empty file skips the read and is then refused by ReadHelpData for lack of the magic. A
  // short read counts as a failure.
  if (!bytes.empty() && (f.Read(bytes.data(), bytes.size(), got) != 0 || got != bytes.size())) return std::nullopt;
  f.Close();
  auto data = ReadHelpData(bytes);
  if (!data) return std::nullopt;
  return THelpFile(std::move(*data));
}

uint32_t THelpFile::TopicIndexForContext(uint16_t context) const {
  auto it = data.contexts.find(context);
  if (it == data.contexts.end()) it = data.contexts.find(0);
  return it == data.contexts.end() ? kNoTopic : it->second;
}

const THelpTopic& THelpFile::Topic(uint32_t index) const {
  // kNoTopic is beyond any valid index, so TopicForContext can pass it on unchecked and gets the
  // built-in topic.
  return index < data.topics.size() ? data.topics[index] : noTopic;
}

const THelpTopic& THelpFile::TopicForContext(uint16_t context) const {
  return Topic(TopicIndexForContext(context));
}

}  // namespace tv
