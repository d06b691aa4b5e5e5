#pragma once
// Land polygons from a TopoJSON topology: delta-coded integer arcs with a
// scale and translate transform, shared between rings.
#include <string>
#include <vector>

struct TLonLat {
  double lon, lat;  // degrees
};
using TRing = std::vector<TLonLat>;

// Every ring of every polygon of the named object, outer rings and holes
// alike (the fill is even-odd). Returns false with a message on failure.
bool ReadTopoJsonRings(const std::string& path, const std::string& object, std::vector<TRing>& rings,
                       std::string& error);
