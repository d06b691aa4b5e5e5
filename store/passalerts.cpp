/*
 * Turns the text settings for pass alerts into a TPassAlertSettings. CommandWords splits the two
 * command lines into words, and the satellite list is cut at its commas here.
 */
#include "store/passalerts.h"

#include <cmath>

#include "store/extsettings.h"

std::vector<std::string> CommandWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // An opening quote already starts a word, so "" yields an empty argument; an unclosed quote
      // runs to the end of the line.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

TPassAlertSettings ReadPassAlertSettings(const TExtSettings& settings) {
  TPassAlertSettings s;
  // Zero, negative and non-finite values leave alerts off, and 2000 becomes 1440.
  double minutes = settings.GetReal(kAlertMinutesKey, 0);
  // A day ahead is all the window looks.
  if (std::isfinite(minutes) && minutes > 0) s.alertMinutes = std::fmin(minutes, 1440);
  s.onAos = CommandWords(settings.Get(kOnAosKey));
  s.onLos = CommandWords(settings.Get(kOnLosKey));
  const std::string names = settings.Get(kAutoPassKey);
  std::size_t pos = 0;
  while (pos <= names.size()) {
    std::size_t comma = names.find(',', pos);
    if (comma == std::string::npos) comma = names.size();
    std::string name = names.substr(pos, comma - pos);
    std::size_t b = name.find_first_not_of(" \t"), e = name.find_last_not_of(" \t");
    if (b != std::string::npos) s.autoNames.push_back(name.substr(b, e - b + 1));
    pos = comma + 1;
  }
  // ALL counts only when it stands alone; in "ALL, X" it is taken as a satellite name.
  s.autoAll = s.autoNames.size() == 1 && (s.autoNames[0] == "ALL" || s.autoNames[0] == "all");
  if (s.autoAll) s.autoNames.clear();
  s.autoPass = s.autoAll || !s.autoNames.empty();
  return s;
}
