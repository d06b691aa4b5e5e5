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
  double minutes = settings.GetReal(kAlertMinutesKey, 0);
  // A day ahead is all the window looks.
  if (std::isfinite(minutes) && minutes > 0) s.alertMinutes = std::fmin(minutes, 1440);
  s.onAos = CommandWords(settings.Get(kOnAosKey));
  s.onLos = CommandWords(settings.Get(kOnLosKey));
  return s;
}
