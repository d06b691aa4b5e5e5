#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// The framework's compact help file: a set of topics, each a list of
// paragraphs with cross references into other topics, and a table from
// help context numbers to topics.
//
// Layout (little-endian, written field by field):
//   8 bytes  magic "OWHELP\r\x1a"
//   u16      format version (1)
//   u32      topic count T, u32 context count C
//   C times: u16 context, u32 topic index        (ascending by context)
//   T times: u32 byte offset of the topic from the start of the file
//   each topic:
//     u16 title length, title bytes
//     u16 paragraph count; each: u8 flags (bit 0: wrap), u16 length, bytes
//     u16 cross reference count; each: u32 target topic, u16 paragraph,
//         u16 offset in that paragraph, u16 length
// Texts are CP437 bytes.

struct THelpCrossRef {
  uint32_t target = 0;
  uint16_t paragraph = 0;
  uint16_t offset = 0;
  uint16_t length = 0;
  bool operator==(const THelpCrossRef&) const = default;
};

struct THelpParagraph {
  bool wrap = true;  // false: shown as written, one screen line
  std::string text;
  bool operator==(const THelpParagraph&) const = default;
};

struct THelpTopic {
  std::string title;
  std::vector<THelpParagraph> paragraphs;
  std::vector<THelpCrossRef> crossRefs;
  bool operator==(const THelpTopic&) const = default;
};

struct THelpData {
  std::vector<THelpTopic> topics;
  std::map<uint16_t, uint32_t> contexts;  // help context -> topic index
  bool operator==(const THelpData&) const = default;
};

// Serialises help data. The data must be consistent (CheckHelpData empty).
std::vector<uint8_t> WriteHelpData(const THelpData& data);

// Parses a help file image. Any truncation, bad magic, out-of-range index or
// cross reference outside its paragraph gives nullopt: a damaged file must
// never reach the viewer.
std::optional<THelpData> ReadHelpData(const std::vector<uint8_t>& bytes);

// Empty when the data can be written and read back; else what is wrong.
std::string CheckHelpData(const THelpData& data);

// A loaded help file as the viewer uses it.
class THelpFile {
public:
  explicit THelpFile(THelpData data);

  // Loads a help file by its DOS path (an absolute host path, starting with
  // "/", is taken too); nullopt when it is missing, unreadable or damaged.
  static std::optional<THelpFile> Load(const std::string& dosPath);

  // The topic for a help context. An unknown context falls back to the
  // topic of context 0 when the file has one, else to a built-in topic.
  const THelpTopic& TopicForContext(uint16_t context) const;
  uint32_t TopicIndexForContext(uint16_t context) const;  // kNoTopic when none
  const THelpTopic& Topic(uint32_t index) const;
  uint32_t TopicCount() const { return static_cast<uint32_t>(data.topics.size()); }

  static constexpr uint32_t kNoTopic = 0xFFFFFFFFu;

private:
  THelpData data;
  THelpTopic noTopic;
};

}  // namespace tv
