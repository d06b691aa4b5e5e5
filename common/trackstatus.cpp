/*
 * Keeps the text sources sorted by order number and builds the tracking views' status texts from
 * them. Registering inserts each source at its place, so reading needs no sort; TrackStatusLine
 * joins what TrackStatusTexts collects.
 */
#include "common/trackstatus.h"

#include <algorithm>

#include "orbit/orbitmodels.h"

namespace {

struct TEntry {
  int id;
  int order;
  TTrackStatusSource source;
};

// Built on first use, so a registration made during static initialisation already finds the
// model's entry. That entry has id 0, which RegisterTrackStatus does not hand out, as nextId
// starts at 1.
std::vector<TEntry>& Entries() {
  static std::vector<TEntry> entries{
      {0, kTrackStatusModel, [](const TTrackStatusContext& c) {
         return std::string(OrbitModelRowOf(c.model).status);
       }}};
  return entries;
}

int nextId = 1;

}  // namespace

int RegisterTrackStatus(int order, TTrackStatusSource source) {
  std::vector<TEntry>& entries = Entries();
  int id = nextId++;
  // After every entry of the same or an earlier order.
  auto at = std::find_if(entries.begin(), entries.end(), [&](const TEntry& e) { return e.order > order; });
  entries.insert(at, {id, order, std::move(source)});
  return id;
}

void UnregisterTrackStatus(int id) {
  std::vector<TEntry>& entries = Entries();
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const TEntry& e) { return e.id == id; }),
                entries.end());
}

std::vector<std::string> TrackStatusTexts(const TTrackStatusContext& context) {
  std::vector<std::string> texts;
  // A copy: a source may register or unregister others.
  std::vector<TEntry> entries = Entries();
  // A source unregistered during this walk is still asked this time; a new one waits for the next
  // call.
  for (const TEntry& e : entries) {
    // An omitOrder of 0 leaves nothing out.
    if (!e.source || (context.omitOrder != 0 && e.order == context.omitOrder)) continue;
    std::string text = e.source(context);
    if (!text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}

std::string TrackStatusLine(const TTrackStatusContext& context, std::size_t width) {
  std::string line;
  for (const std::string& t : TrackStatusTexts(context)) line += (line.empty() ? "" : "  ") + t;
  // The cut counts the separating blanks and may fall inside a text.
  if (line.size() > width) line.resize(width);
  return line;
}

const char* OrbitFaultText(TOrbitFault fault) {
  switch (fault) {
    case TOrbitFault::Decayed:
      return kSatelliteDecayedText;
    case TOrbitFault::Invalid:
      return kInvalidElementsText;
    case TOrbitFault::None:
      break;
  }
  return "";
}
