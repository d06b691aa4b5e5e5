/*
 * Turns a TopoJSON file into plain rings in degrees. All arcs are decoded first, because polygons
 * refer to them by index, in either direction; then the named object's rings are stitched together
 * from them. Parse errors, missing keys and bad indices arrive as exceptions and leave as false
 * with a message. Rings are appended to the caller's vector, which should start empty for the
 * final check to mean anything.
 */
#include "tools/mapgen/topojson.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

struct TTopology {
  std::vector<TRing> arcs;
};

void AppendArc(const TTopology& t, int index, TRing& ring) {
  // A negative index ~i is arc i reversed.
  bool reversed = index < 0;
  // The complement lets arc 0 be reversed too: -1 is arc 0, -3 is arc 2. An index out of range
  // throws.
  const TRing& arc = t.arcs.at(reversed ? ~index : index);
  TRing pts = arc;
  if (reversed) std::reverse(pts.begin(), pts.end());
  // Consecutive arcs share their joining point.
  std::size_t from = ring.empty() ? 0 : 1;
  // Arcs A B C and C D join as A B C D; the min keeps an empty arc from stepping past its end.
  ring.insert(ring.end(), pts.begin() + std::min(from, pts.size()), pts.end());
}

void Polygon(const TTopology& t, const json& rings, std::vector<TRing>& out) {
  for (const json& r : rings) {
    TRing ring;
    for (const json& a : r) AppendArc(t, a.get<int>(), ring);
    // Fewer than three points enclose no area.
    if (ring.size() >= 3) out.push_back(std::move(ring));
  }
}

}  // namespace

bool ReadTopoJsonRings(const std::string& path, const std::string& object, std::vector<TRing>& rings,
                       std::string& error) {
  try {
    std::ifstream in(path);
    if (!in) {
      error = path + ": cannot open";
      return false;
    }
    json topo = json::parse(in);
    double sx = 1, sy = 1, tx = 0, ty = 0;
    bool quantized = topo.contains("transform");
    if (quantized) {
      sx = topo["transform"]["scale"][0];
      sy = topo["transform"]["scale"][1];
      tx = topo["transform"]["translate"][0];
      ty = topo["transform"]["translate"][1];
    }
    TTopology t;
    for (const json& arc : topo.at("arcs")) {
      TRing pts;
      double x = 0, y = 0;
      for (const json& p : arc) {
        if (quantized) {
          // Each point is an offset from the one before, starting afresh for each arc: (10, 5),
          // (2, -1) means (10, 5), (12, 4) before scaling.
          x += p[0].get<double>();
          y += p[1].get<double>();
          pts.push_back({x * sx + tx, y * sy + ty});
        } else {
          pts.push_back({p[0].get<double>(), p[1].get<double>()});
        }
      }
      t.arcs.push_back(std::move(pts));
    }
    const json& obj = topo.at("objects").at(object);
    std::vector<const json*> geometries;
    if (obj["type"] == "GeometryCollection")
      for (const json& g : obj["geometries"]) geometries.push_back(&g);
    else
      geometries.push_back(&obj);
    for (const json* g : geometries) {
      // A MultiPolygon nests its arcs one level deeper; other geometry types are passed over.
      if ((*g)["type"] == "Polygon")
        Polygon(t, (*g)["arcs"], rings);
      else if ((*g)["type"] == "MultiPolygon")
        for (const json& p : (*g)["arcs"]) Polygon(t, p, rings);
    }
    if (rings.empty()) {
      error = path + ": no polygons in object " + object;
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return false;
  }
}
