/*
 * Turns plain-text help sources into a THelpData, collecting messages instead of stopping at the
 * first mistake. One Compiler takes the sources in turn: Source converts each line to PC
 * characters, and Line decides whether it is a directive, plain text or an indented line. Text
 * goes through AddText, which appends it to the current topic and sets each cross reference aside
 * as a PendingRef. Finish must run after the last source, because a reference may name a topic
 * defined later or in another source.
 */
#include "platform/tv/helpsource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace tv {

namespace {

// Unicode code points a help text may use, with their PC character codes.
const std::map<uint32_t, uint8_t>& PcCharacters() {
  static const std::map<uint32_t, uint8_t> table = {
      {0x00C7, 0x80}, {0x00FC, 0x81}, {0x00E9, 0x82}, {0x00E2, 0x83}, {0x00E4, 0x84}, {0x00E0, 0x85},
      {0x00E5, 0x86}, {0x00E7, 0x87}, {0x00EA, 0x88}, {0x00EB, 0x89}, {0x00E8, 0x8A}, {0x00EF, 0x8B},
      {0x00EE, 0x8C}, {0x00EC, 0x8D}, {0x00C4, 0x8E}, {0x00C5, 0x8F}, {0x00C9, 0x90}, {0x00F4, 0x93},
      {0x00F6, 0x94}, {0x00F2, 0x95}, {0x00FB, 0x96}, {0x00F9, 0x97}, {0x00D6, 0x99}, {0x00DC, 0x9A},
      {0x00E1, 0xA0}, {0x00ED, 0xA1}, {0x00F3, 0xA2}, {0x00FA, 0xA3}, {0x00F1, 0xA4}, {0x00D1, 0xA5},
      {0x00DF, 0xE1}, {0x03C0, 0xE3}, {0x00B5, 0xE6}, {0x2261, 0xF0}, {0x00B1, 0xF1}, {0x2265, 0xF2},
      {0x2264, 0xF3}, {0x00F7, 0xF6}, {0x2248, 0xF7}, {0x00B0, 0xF8}, {0x00B7, 0xFA}, {0x221A, 0xFB},
      {0x00B2, 0xFD}, {0x25A0, 0xFE}, {0x2022, 0x07}, {0x2190, 0x1B}, {0x2192, 0x1A}, {0x2191, 0x18},
      {0x2193, 0x19}, {0x2500, 0xC4}, {0x2502, 0xB3}, {0x250C, 0xDA}, {0x2510, 0xBF}, {0x2514, 0xC0},
      {0x2518, 0xD9}, {0x251C, 0xC3}, {0x2524, 0xB4}, {0x2550, 0xCD}, {0x2551, 0xBA}, {0x2591, 0xB0},
      {0x2592, 0xB1}, {0x2593, 0xB2}, {0x2588, 0xDB}, {0x25BA, 0x10}, {0x25C4, 0x11},
  };
  return table;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A reference waiting for its topic to be known. Offset and length count characters of the
// paragraph's converted text, not of the source line, and where keeps the source position so that
// Finish can still report it.
struct PendingRef {
  std::string target;
  size_t topic, paragraph, offset, length;
  std::string where;
};

class Compiler {
public:
  THelpCompileResult result;

  void Source(const THelpSource& src) {
    std::istringstream in(src.text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      where = src.name + ":" + std::to_string(lineNo);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string pc;
      // A line that fails conversion is dropped with one error, and compiling goes on with the
      // next line.
      if (!ToPc(line, pc)) continue;
      Line(pc);
    }
    // Closing the topic here keeps it from running on into the next source, whose text has to
    // follow a .topic of its own.
    EndTopic();
  }

  void Finish() {
    for (const PendingRef& r : refs) {
      auto it = names.find(Lower(r.target));
      if (it == names.end()) {
        Error(r.where, "cross reference to unknown topic \"" + r.target + "\"");
        continue;
      }
      result.data.topics[r.topic].crossRefs.push_back(
          {static_cast<uint32_t>(it->second), static_cast<uint16_t>(r.paragraph), static_cast<uint16_t>(r.offset),
           static_cast<uint16_t>(r.length)});
    }
    if (result.data.topics.empty()) Error("help source", "no topics");
    // Data built with errors may be incomplete, so the check of the whole runs just on an
    // error-free result.
    if (result.Ok()) {
      std::string problem = CheckHelpData(result.data);
      if (!problem.empty()) Error("help source", problem);
    }
  }

private:
  std::string where;
  std::map<std::string, size_t> names;  // lower-case name -> topic index
  std::vector<PendingRef> refs;
  bool inTopic = false;
  bool open = false;  // a wrapped paragraph is being collected

  void Error(const std::string& at, const std::string& msg) { result.errors.push_back(at + ": " + msg); }

  bool ToPc(const std::string& utf8, std::string& out) {
    for (size_t i = 0; i < utf8.size();) {
      unsigned char c = static_cast<unsigned char>(utf8[i]);
      if (c == '\t') {
        out.append(8 - out.size() % 8, ' ');
        ++i;
        continue;
      }
      if (c < 0x80) {
        if (c < 0x20) {
          Error(where, "control character in the text");
          return false;
        }
        out += static_cast<char>(c);
        ++i;
        continue;
      }
      // The lead byte gives the number of continuation bytes, -1 for a byte that cannot start a
      // character. Each continuation byte adds 6 bits: C3 A9 starts with cp 3 and ends as 3 * 64 +
      // 0x29 = 0xE9, which the table maps to 0x82.
      int n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
      uint32_t cp = n == 1 ? c & 0x1F : n == 2 ? c & 0x0F : c & 0x07;
      bool good = n > 0 && i + n < utf8.size();
      for (int k = 1; good && k <= n; ++k) {
        unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
        if ((cc & 0xC0) != 0x80) good = false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      if (!good) {
        Error(where, "the text is not UTF-8");
        return false;
      }
      auto it = PcCharacters().find(cp);
      if (it == PcCharacters().end()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
        Error(where, std::string("character ") + buf + " has no PC character code");
        return false;
      }
      out += static_cast<char>(it->second);
      i += n + 1;
    }
    return true;
  }

  THelpTopic& Current() { return result.data.topics.back(); }

  void EndTopic() {
    if (!inTopic) return;
    // Empty paragraphs at the end come from blank lines before the next .topic. Dropping them
    // leaves the pending references valid, since a paragraph that holds a reference has text.
    auto& ps = Current().paragraphs;
    while (!ps.empty() && ps.back().text.empty()) ps.pop_back();
    inTopic = open = false;
  }

  void Line(const std::string& line) {
    // Returning before open is touched lets a comment stand between two lines of one paragraph
    // without splitting it.
    if (!line.empty() && line[0] == ';') return;
    if (line.rfind(".topic", 0) == 0 && (line.size() == 6 || line[6] == ' ')) return TopicLine(line.substr(6));
    if (line.rfind(".title", 0) == 0 && (line.size() == 6 || line[6] == ' ')) {
      if (!inTopic) return Error(where, ".title outside a topic");
      size_t s = line.find_first_not_of(' ', 6);
      Current().title = s == std::string::npos ? "" : line.substr(s);
      return;
    }
    if (!inTopic) {
      if (line.find_first_not_of(' ') != std::string::npos) Error(where, "text before the first .topic");
      return;
    }
    std::string trimmed = line.substr(0, line.find_last_not_of(' ') + 1);
    if (line.find_first_not_of(' ') == std::string::npos) {
      // An empty line ends a paragraph and shows as an empty line.
      open = false;
      // Blank lines before the first text of a topic are dropped; later ones each become an empty
      // paragraph.
      if (!Current().paragraphs.empty()) Current().paragraphs.push_back({false, ""});
      return;
    }
    if (line[0] == ' ') {
      open = false;
      AddText(trimmed, false, true);
      return;
    }
    // The first line after a blank or indented one starts a paragraph; while open is set, further
    // lines join it.
    AddText(trimmed, true, !open);
    open = true;
  }

  void TopicLine(const std::string& rest) {
    EndTopic();
    std::istringstream words(rest);
    std::string name;
    // The previous topic is closed already, so after a .topic without a name the text that follows
    // is reported too, up to the next valid .topic.
    if (!(words >> name)) return Error(where, ".topic needs a name");
    size_t index = result.data.topics.size();
    // A duplicate name is an error, but the topic is still added so that its lines have a place to
    // go. The first topic keeps the name.
    if (!names.emplace(Lower(name), index).second) Error(where, "topic \"" + name + "\" defined twice");
    result.data.topics.push_back({});
    Current().title = name;
    inTopic = true;
    std::string word;
    while (words >> word) {
      unsigned value = 0;
      auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
      // The whole word has to be a number: "12x" stops before its end, "-1" does not parse as
      // unsigned, and 70000 is over the limit.
      if (ec != std::errc() || end != word.data() + word.size() || value > 0xFFFF) {
        Error(where, "help context \"" + word + "\" is not a number from 0 to 65535");
        continue;
      }
      if (!result.data.contexts.emplace(static_cast<uint16_t>(value), static_cast<uint32_t>(index)).second)
        Error(where, "help context " + word + " given to two topics");
    }
  }

  // Appends one source line to the last paragraph, or to a new one, and takes out the reference
  // markup on the way. Joined lines get one blank between them, since Line has already cut their
  // trailing blanks.
  void AddText(const std::string& raw, bool wrap, bool newParagraph) {
    auto& ps = Current().paragraphs;
    if (newParagraph) ps.push_back({wrap, ""});
    THelpParagraph& p = ps.back();
    if (!p.text.empty()) p.text += ' ';
    size_t topic = result.data.topics.size() - 1;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '{') {
        p.text += raw[i];
        continue;
      }
      if (i + 1 < raw.size() && raw[i + 1] == '{') {
        p.text += '{';
        ++i;
        continue;
      }
      size_t close = raw.find('}', i);
      if (close == std::string::npos) {
        Error(where, "\"{\" without \"}\"");
        return;
      }
      std::string inside = raw.substr(i + 1, close - i - 1);
      // The last colon separates text from target, so the shown text may itself contain colons.
      // Without a colon the name serves as both.
      size_t colon = inside.rfind(':');
      std::string shown = colon == std::string::npos ? inside : inside.substr(0, colon);
      std::string target = colon == std::string::npos ? inside : inside.substr(colon + 1);
      if (shown.empty() || target.empty()) {
        Error(where, "empty cross reference");
      } else {
        // The offset is taken before the shown text is appended. "See {the list:Files}" in a new
        // paragraph gives offset 4, length 8 and target "Files".
        refs.push_back({target, topic, ps.size() - 1, p.text.size(), shown.size(), where});
        p.text += shown;
      }
      i = close;
    }
    if (p.text.size() > 0xFFFF) Error(where, "paragraph longer than 65535 characters");
  }
};

}  // namespace

THelpCompileResult CompileHelpSource(const std::vector<THelpSource>& sources) {
  Compiler c;
  for (const auto& s : sources) c.Source(s);
  c.Finish();
  // The result is a member, not a local variable, so without std::move it would be copied.
  return std::move(c.result);
}

}  // namespace tv
