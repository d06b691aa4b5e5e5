/*
 * Scans the map directory for complete globe files and finds one by its title. BuildGlobeList
 * fills the one shared list, which the lookups then read in search order, so it has to run first;
 * until then ResolveGlobe can only answer "GLB1". Rebuilding clears the list, so references to its
 * entries do not survive it.
 */
#include "graphics/globelist.h"

#include <algorithm>
#include <cctype>

#include "graphics/mapfile.h"
#include "platform/dos/find.h"
#include "platform/tv/dosstream.h"

std::vector<TGlobeEntry>& GlobeList() {
  static std::vector<TGlobeEntry> list;
  return list;
}

std::string NormaliseTitle(const std::string& title) {
  std::string n;
  for (char c : title)
    if (c != ' ') n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The header of a globe file, when the file holds all that the header says.
bool ReadWholeGlobe(const std::string& path, TGlobeHeader& h) {
  tv::TDosStream s(path, tv::stOpenRead);
  if (s.status != tv::stOk) return false;
  // The sizes are added in 64 bits, so large image sizes in a header cannot wrap round and pass
  // the test.
  std::int64_t size = s.GetSize();
  ReadGlobeHeader(s, h);
  return s.status == tv::stOk && size >= TGlobeHeader::kSize + std::int64_t{h.images.size1} + h.images.size2;
}

}  // namespace

int BuildGlobeList(const std::string& mapPath) {
  auto& list = GlobeList();
  list.clear();
  list.reserve(30);
  dos::TSearchRec rec;
  for (int rc = dos::FindFirst(mapPath + "GLB*.MPS", dos::faAnyFile, rec); rc == 0; rc = dos::FindNext(rec)) {
    // faAnyFile lets directories and volume labels through as well.
    if (rec.attr & (dos::faDirectory | dos::faVolumeID)) continue;
    std::string name = rec.name;
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    if (Upper(name).find("GLB") == std::string::npos) continue;
    TGlobeHeader h;
    // The file opened is the bare name plus kSmallGlobeExt, not the name as the search returned
    // it.
    if (!ReadWholeGlobe(mapPath + name + kSmallGlobeExt, h)) continue;
    list.push_back({h.title.substr(0, TGlobeHeader::kTitleLength), name.substr(0, 60)});
  }
  return static_cast<int>(list.size());
}

std::string FindGlobeFile(const std::string& title) {
  std::string key = NormaliseTitle(title);
  // Of globes with equal titles the first listed wins; "Globe 1" and "GLOBE1" are equal here.
  for (const TGlobeEntry& e : GlobeList())
    if (NormaliseTitle(e.Title) == key) return e.FileName;
  return "";
}

std::string ResolveGlobe(const std::string& trackMapName) {
  std::string file = FindGlobeFile(trackMapName);
  if (!file.empty()) return file;
  if (!GlobeList().empty()) return GlobeList().front().FileName;
  return "GLB1";
}
