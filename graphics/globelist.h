#pragma once
// The globes the user can choose from: every GLB*.MPS in the map directory.
#include <string>
#include <vector>

struct TGlobeEntry {
  std::string Title;     // from the file's header, at most 20 characters
  std::string FileName;  // name part without directory and extension, e.g. GLB1
};

// Owned for the whole run; rebuilt by BuildGlobeList.
std::vector<TGlobeEntry>& GlobeList();

// Titles compare with every space removed and letters upper-cased.
std::string NormaliseTitle(const std::string& title);

// Empties and refills the list from the map directory (a DOS path ending in
// a separator, used as it stands); returns the number of entries. A file
// that cannot be read, or is shorter than its header or its images, is left
// out.
int BuildGlobeList(const std::string& mapPath);

// The FileName of the first globe whose title matches, or "".
std::string FindGlobeFile(const std::string& title);

// The globe file a track view shows for the chosen title: the matching
// globe, else the first listed, else "GLB1" when there is none.
std::string ResolveGlobe(const std::string& trackMapName);
