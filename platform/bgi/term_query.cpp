/*
 * Asks a terminal about itself over raw descriptors and gathers the replies into TTermFacts.
 * QueryTerminal sends its queries through WriteAll, then hands whatever it reads to the
 * TTermInput, which tells replies from typed keys and ends the wait.
 */
#include "platform/bgi/term_query.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace bgi::detail {

bool WriteAll(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) {
      // A full non-blocking descriptor is waited on for up to 100 ms, then the write is tried
      // again.
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    if (w <= 0) return false;
    bytes += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

TTermFacts QueryTerminal(int inFd, int outFd, int timeoutMs, TTermInput& input, std::deque<std::uint8_t>& keys) {
  using Clock = std::chrono::steady_clock;
  // The attributes query must stay last, since its reply ends the loop below.
  static constexpr char kQueries[] = "\033[16t\033[14t\033[?2;1S\033[c";
  TTermFacts facts;
  if (!WriteAll(outFd, kQueries, sizeof kQueries - 1)) return facts;
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!input.attributesSeen) {
    // Each poll gets only what is left: of 200 ms, input at 150 leaves 50.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{inFd, POLLIN, 0};
    int r = poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    char buf[256];
    ssize_t n = read(inFd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    input.Feed(buf, static_cast<std::size_t>(n), keys);
  }
  facts.answered = input.attributesSeen;
  // The first attribute is the terminal's class, the rest what it offers.
  const auto& a = input.attributes;
  // {62, 4} gives true, {4} alone false.
  facts.sixel = a.size() > 1 && std::find(a.begin() + 1, a.end(), 4) != a.end();
  facts.cellWidth = input.cellWidth;
  facts.cellHeight = input.cellHeight;
  facts.areaWidth = input.areaWidth;
  facts.areaHeight = input.areaHeight;
  facts.graphicsWidth = input.graphicsWidth;
  facts.graphicsHeight = input.graphicsHeight;
  return facts;
}

}  // namespace bgi::detail
