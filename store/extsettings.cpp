/*
 * Holds an ini file as its lines in file order, with an index from each upper-case key to its
 * line's position, so a value changes in place and other lines are written back with it. The typed
 * getters all go through Find and the typed setters through Set. Every change to the lines has to
 * keep the index in step. ReadExtSettings creates the global object that WriteExtSettings later
 * saves.
 */
#include "store/extsettings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/dos/doserror.h"
#include "platform/dos/textfile.h"

std::unique_ptr<TExtSettings> ExtSettings;

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Only the letters a to z are changed, whatever the locale; keys that differ in the case of an
// accented letter stay different keys.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string LineFor(const std::string& key, const std::string& value) { return key + " = " + value; }

}  // namespace

TExtSettings::TLine* TExtSettings::FindLine(const std::string& key) {
  auto it = index_.find(Upper(key));
  return it == index_.end() ? nullptr : &lines_[it->second];
}

const TExtSettings::TLine* TExtSettings::FindLine(const std::string& key) const {
  // The cast is sound because the other overload only looks the key up and changes nothing.
  return const_cast<TExtSettings*>(this)->FindLine(key);
}

std::optional<std::string> TExtSettings::Find(const std::string& key) const {
  const TLine* l = FindLine(key);
  if (!l) return std::nullopt;
  // The value starts after the first equals sign and may hold more of them: "K = a=b" gives "a=b".
  // A line with a key has at least one, since Parse demands it and LineFor writes it.
  size_t eq = l->text.find('=');
  return Trim(l->text.substr(eq + 1));
}

std::string TExtSettings::Get(const std::string& key, const std::string& fallback) const {
  auto v = Find(key);
  return v ? *v : fallback;
}

namespace {

// The whole value as a number, or the fallback.
template <class TNumber>
TNumber NumberOr(const std::optional<std::string>& v, TNumber fallback) {
  if (!v || v->empty()) return fallback;
  TNumber out{};
  auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
  // from_chars stops at the first character it cannot use, so the end is checked too: "12x" gives
  // the fallback, not 12.
  if (ec != std::errc() || p != v->data() + v->size()) return fallback;
  return out;
}

}  // namespace

long TExtSettings::GetInt(const std::string& key, long fallback) const { return NumberOr(Find(key), fallback); }

double TExtSettings::GetReal(const std::string& key, double fallback) const { return NumberOr(Find(key), fallback); }

void TExtSettings::Set(const std::string& key, const std::string& value) {
  std::string text = LineFor(Upper(key), value);
  if (TLine* l = FindLine(key)) {
    // Storing the same line again leaves the changed mark alone. The whole line is compared, so
    // "k=1" becoming "K = 1" does count as a change.
    if (l->text == text) return;
    l->text = text;
  } else {
    // The size before push_back is the position the new line will get, so this must come first.
    index_.emplace(Upper(key), lines_.size());
    lines_.push_back({Upper(key), text});
  }
  changed_ = true;
}

void TExtSettings::SetInt(const std::string& key, long value) { Set(key, std::to_string(value)); }

void TExtSettings::SetReal(const std::string& key, double value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);  // shortest text that reads back the same
  Set(key, std::string(buf, ec == std::errc() ? p : buf));
}

void TExtSettings::Remove(const std::string& key) {
  std::string k = Upper(key);
  for (auto it = lines_.begin(); it != lines_.end(); ++it) {
    if (it->key == k) {
      lines_.erase(it);
      // Erasing moves each later line up by one, so the old positions are wrong and the index is
      // built anew.
      index_.clear();
      for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].key.empty()) index_.emplace(lines_[i].key, i);
      changed_ = true;
      return;
    }
  }
}

void TExtSettings::Parse(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // A CR LF pair is one line end; taken as two, it would add an empty line after each line.
    if (end == std::string::npos) pos = text.size();
    else pos = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
    size_t eq = line.find('=');
    std::string key = eq == std::string::npos ? "" : Upper(Trim(line.substr(0, eq)));
    bool comment = !line.empty() && (line[0] == ';' || line[0] == '#');
    // A line such as "; KEY = 1" holds an equals sign and would otherwise be stored as a setting
    // with the key "; KEY".
    if (comment) key.clear();
    if (!key.empty()) {
      if (TLine* l = FindLine(key)) {  // a later line of the same key wins
        l->text = line;
        continue;
      }
      index_.emplace(key, lines_.size());
    }
    lines_.push_back({key, line});
  }
}

std::string TExtSettings::Text() const {
  std::string out;
  for (const TLine& l : lines_) out += l.text + "\r\n";
  return out;
}

void ReadExtSettings() {
  if (!ExtSettings) ExtSettings = std::make_unique<TExtSettings>();
  dos::TTextReader in;
  if (in.Open(kExtSettingsFile) != dos::kOk) return;
  std::string text, line;
  while (in.ReadLine(line)) text += line + "\n";
  in.Close();
  ExtSettings->Parse(text);
  ExtSettings->MarkSaved();
}

int WriteExtSettings() {
  if (!ExtSettings) return 0;
  // Settings that are empty but changed must still be written, or a key just removed would come
  // back from the old file at the next read.
  if (ExtSettings->Empty() && !ExtSettings->Changed()) return 0;
  dos::TTextWriter out;
  if (int rc = out.CreateReplacing(kExtSettingsFile); rc != dos::kOk) return rc;
  out.Write(ExtSettings->Text());
  int rc = out.Close();
  // After a failed write the changed mark keeps its state, so unsaved edits still show as such.
  if (rc == 0) ExtSettings->MarkSaved();
  return rc;
}
