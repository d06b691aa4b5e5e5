#pragma once
// Land and sea on a longitude/latitude grid, filled from the land rings.
#include <cstdint>
#include <vector>

#include "tools/mapgen/topojson.h"

class TLandMask {
 public:
  // cellsPerDegree sets the resolution.
  TLandMask(const std::vector<TRing>& rings, int cellsPerDegree);
  bool IsLand(double lon, double lat) const;

 private:
  int width_, height_;
  std::vector<std::uint8_t> cells_;
};

// A ring made fillable in the longitude/latitude plane: where it crosses the
// date line it is cut into pieces, each closed along the line, or round the
// pole for a ring that goes all the way round (Antarctica).
std::vector<TRing> FillablePieces(const TRing& ring);
