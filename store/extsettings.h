#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

inline constexpr const char* kExtSettingsFile = "orbwatch.ini";

// The settings of what OrbWatch adds to the tracker (orbit model, element
// sources, age limit, radio and rotator), kept in orbwatch.ini apart from
// owtsys.ini so the specified files keep their bytes. Lines are "KEY = value";
// keys are matched without regard to case and every line we do not know is
// kept as it was, so a newer version's settings survive an older one.
class TExtSettings {
public:
  // The value stored for a key, or nothing.
  std::optional<std::string> Find(const std::string& key) const;
  std::string Get(const std::string& key, const std::string& fallback = "") const;
  // A whole number or a real; a missing or unreadable value gives the fallback.
  long GetInt(const std::string& key, long fallback) const;
  double GetReal(const std::string& key, double fallback) const;

  // Replaces the key's value where it stands, or adds it at the end.
  void Set(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, long value);
  void SetReal(const std::string& key, double value);
  void Remove(const std::string& key);

  // Reads text over the current settings; Text gives it back.
  void Parse(const std::string& text);
  std::string Text() const;

  bool Empty() const { return lines_.empty(); }
  // True once Set or Remove changed something since the last load or save.
  bool Changed() const { return changed_; }
  void MarkSaved() { changed_ = false; }

private:
  struct TLine {
    std::string key;   // empty for a line that is not a setting
    std::string text;  // the whole line as read or as we would write it
  };
  TLine* FindLine(const std::string& key);
  const TLine* FindLine(const std::string& key) const;

  std::vector<TLine> lines_;
  // Each key's line, so reading a file of many keys takes time in step
  // with their number.
  std::unordered_map<std::string, std::size_t> index_;
  bool changed_ = false;
};

extern std::unique_ptr<TExtSettings> ExtSettings;

// Creates the settings when they do not exist yet and reads orbwatch.ini
// over them; a missing file leaves them empty.
void ReadExtSettings();

// Writes orbwatch.ini through a temporary file when it exists or holds
// anything, so a program run that never used an extension leaves no new file
// behind. Returns 0 or the DOS code of the failure.
int WriteExtSettings();
