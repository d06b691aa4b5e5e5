#pragma once

#include <algorithm>
#include <vector>

// A site's horizon mask: the elevation that trees, roofs and hills hide,
// given at a few azimuths and taken by linear interpolation between them,
// round the circle (the last point leads on to the first one again).
// Angles in radians.

struct THorizonPoint {
  double azimuth = 0;    // from north toward east, [0, 2pi)
  double elevation = 0;  // radians
};

class THorizonMask {
public:
  THorizonMask() = default;
  // Azimuths are reduced to [0, 2pi) and sorted; of two points at the same
  // azimuth the later one counts.
  explicit THorizonMask(std::vector<THorizonPoint> points);

  bool Empty() const { return points_.empty(); }
  const std::vector<THorizonPoint>& Points() const { return points_; }

  // The masked elevation toward azimuth; 0 for an empty mask.
  double ElevationAt(double azimuth) const;
  // The lowest and highest elevation of the mask (0 when empty).
  double Lowest() const { return lowest_; }
  double Highest() const { return highest_; }

  friend bool operator==(const THorizonMask& a, const THorizonMask& b) {
    return a.points_.size() == b.points_.size() &&
           std::equal(a.points_.begin(), a.points_.end(), b.points_.begin(), [](const auto& p, const auto& q) {
             return p.azimuth == q.azimuth && p.elevation == q.elevation;
           });
  }

private:
  std::vector<THorizonPoint> points_;
  double lowest_ = 0, highest_ = 0;
};
