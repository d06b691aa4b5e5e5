#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The program-wide history lists: for each list number the texts entered in
// input lines that carry that number, most recent first. A text entered
// again moves to the front; empty texts are not kept; each list keeps at
// most kHistoryLimit texts.
constexpr int kHistoryLimit = 20;

void HistoryAdd(uint8_t id, const std::string& text);
int HistoryCount(uint8_t id);
// index 0 is the most recent; an index out of range gives "".
std::string HistoryStr(uint8_t id, int index);
void ClearHistory();

}  // namespace tv
