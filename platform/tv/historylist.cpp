/*
 * Keeps the history texts in one map of lists shared by the whole program, created on first use
 * and held in memory.
 */
#include "platform/tv/historylist.h"

#include <algorithm>
#include <deque>
#include <map>

namespace tv {

namespace {
std::map<uint8_t, std::deque<std::string>>& Lists() {
  static std::map<uint8_t, std::deque<std::string>> lists;
  return lists;
}
}  // namespace

void HistoryAdd(uint8_t id, const std::string& text) {
  if (text.empty()) return;
  auto& list = Lists()[id];
  // Removing an equal text first keeps entries unique. With 20 stored, a new text pushes out the
  // oldest.
  auto it = std::find(list.begin(), list.end(), text);
  if (it != list.end()) list.erase(it);
  list.push_front(text);
  while (list.size() > static_cast<size_t>(kHistoryLimit)) list.pop_back();
}

int HistoryCount(uint8_t id) {
  auto it = Lists().find(id);
  return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryStr(uint8_t id, int index) {
  // Using find avoids creating an empty list for an unknown number.
  auto it = Lists().find(id);
  if (it == Lists().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
  return it->second[static_cast<size_t>(index)];
}

void ClearHistory() { Lists().clear(); }

}  // namespace tv
