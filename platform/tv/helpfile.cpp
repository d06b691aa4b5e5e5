#include "platform/tv/helpfile.h"

#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace tv {

namespace {

constexpr char kMagic[8] = {'O', 'W', 'H', 'E', 'L', 'P', '\r', '\x1a'};
constexpr uint16_t kVersion = 1;

class Writer {
public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void Text(const std::string& s) {
    U16(static_cast<uint16_t>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void PutU32At(size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[pos + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  std::vector<uint8_t> bytes;
};

class Reader {
public:
  explicit Reader(const std::vector<uint8_t>& b) : bytes(b) {}
  bool Seek(uint64_t p) {
    if (p > bytes.size()) return ok = false;
    pos = static_cast<size_t>(p);
    return true;
  }
  uint8_t U8() {
    if (pos >= bytes.size()) {
      ok = false;
      return 0;
    }
    return bytes[pos++];
  }
  uint16_t U16() {
    uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
  }
  uint32_t U32() {
    uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
  }
  std::string Text() {
    size_t n = U16();
    if (!ok || bytes.size() - pos < n) {
      ok = false;
      return {};
    }
    std::string s(bytes.begin() + pos, bytes.begin() + pos + n);
    pos += n;
    return s;
  }
  size_t Remaining() const { return bytes.size() - pos; }
  bool ok = true;

private:
  const std::vector<uint8_t>& bytes;
  size_t pos = 0;
};

}  // namespace

std::string CheckHelpData(const THelpData& data) {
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
      if (r.paragraph >= topic.paragraphs.size()) return where + ": cross reference outside the text";
      const std::string& text = topic.paragraphs[r.paragraph].text;
      if (r.length == 0 || size_t(r.offset) + r.length > text.size())
        return where + ": cross reference outside its paragraph";
    }
  }
  return {};
}

std::vector<uint8_t> WriteHelpData(const THelpData& data) {
  Writer w;
  for (char c : kMagic) w.U8(static_cast<uint8_t>(c));
  w.U16(kVersion);
  w.U32(static_cast<uint32_t>(data.topics.size()));
  w.U32(static_cast<uint32_t>(data.contexts.size()));
  for (const auto& [ctx, topic] : data.contexts) {
    w.U16(ctx);
    w.U32(topic);
  }
  size_t indexPos = w.bytes.size();
  for (size_t i = 0; i < data.topics.size(); ++i) w.U32(0);
  for (size_t i = 0; i < data.topics.size(); ++i) {
    const THelpTopic& t = data.topics[i];
    w.PutU32At(indexPos + 4 * i, static_cast<uint32_t>(w.bytes.size()));
    w.Text(t.title);
    w.U16(static_cast<uint16_t>(t.paragraphs.size()));
    for (const auto& p : t.paragraphs) {
      w.U8(p.wrap ? 1 : 0);
      w.Text(p.text);
    }
    w.U16(static_cast<uint16_t>(t.crossRefs.size()));
    for (const auto& r : t.crossRefs) {
      w.U32(r.target);
      w.U16(r.paragraph);
      w.U16(r.offset);
      w.U16(r.length);
    }
  }
  return std::move(w.bytes);
}

std::optional<THelpData> ReadHelpData(const std::vector<uint8_t>& bytes) {
  Reader r(bytes);
  for (char c : kMagic)
    if (r.U8() != static_cast<uint8_t>(c)) return std::nullopt;
  if (r.U16() != kVersion || !r.ok) return std::nullopt;
  uint32_t topicCount = r.U32();
  uint32_t contextCount = r.U32();
  // Each entry takes bytes in the file, so counts larger than the file are lies;
  // checking first keeps a damaged header from asking for gigabytes.
  if (!r.ok || uint64_t(contextCount) * 6 + uint64_t(topicCount) * 4 > r.Remaining()) return std::nullopt;
  THelpData data;
  for (uint32_t i = 0; i < contextCount; ++i) {
    uint16_t ctx = r.U16();
    uint32_t topic = r.U32();
    if (topic >= topicCount || !data.contexts.emplace(ctx, topic).second) return std::nullopt;
  }
  std::vector<uint32_t> offsets(topicCount);
  for (auto& o : offsets) o = r.U32();
  if (!r.ok) return std::nullopt;
  data.topics.resize(topicCount);
  for (uint32_t i = 0; i < topicCount; ++i) {
    if (!r.Seek(offsets[i])) return std::nullopt;
    THelpTopic& t = data.topics[i];
    t.title = r.Text();
    uint16_t pc = r.U16();
    if (!r.ok || pc * 3u > r.Remaining()) return std::nullopt;
    t.paragraphs.resize(pc);
    for (auto& p : t.paragraphs) {
      uint8_t flags = r.U8();
      if (flags > 1) return std::nullopt;
      p.wrap = flags & 1;
      p.text = r.Text();
    }
    uint16_t rc = r.U16();
    if (!r.ok || rc * 10u > r.Remaining()) return std::nullopt;
    t.crossRefs.resize(rc);
    for (auto& x : t.crossRefs) {
      x.target = r.U32();
      x.paragraph = r.U16();
      x.offset = r.U16();
      x.length = r.U16();
    }
    if (!r.ok) return std::nullopt;
  }
  if (!CheckHelpData(data).empty()) return std::nullopt;
  return data;
}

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
  return index < data.topics.size() ? data.topics[index] : noTopic;
}

const THelpTopic& THelpFile::TopicForContext(uint16_t context) const {
  return Topic(TopicIndexForContext(context));
}

}  // namespace tv
