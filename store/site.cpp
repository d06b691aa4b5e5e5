/*
 * Implements a ground site: construction from geodetic coordinates, its stream form and the repair
 * of what is read. The position is kept in Earth-fixed coordinates, which the viewing methods hand
 * to the free observer functions. Build reads in the order Store writes and sanitizes the result.
 */
#include "store/site.h"

#include <cmath>

#include "orbit/numeric.h"
#include "orbit/observer.h"
#include "platform/tv/stream.h"

namespace {
// Sites lie on or near the Earth; far beyond it nothing is a site.
constexpr double kMaxSiteDistance = 100000;  // km from the centre
}  // namespace

TSite::TSite(std::string_view name, const TVector& geodetic, double minElevation, bool active)
    : Name(name), FixedPos(GeodeticToFixed(geodetic)), MinElevation(ClampLatitude(minElevation)),
      Active(active ? 1 : 0) {}

void TSite::Store(tv::TStream& s) const {
  s.WriteU8(static_cast<std::uint8_t>(Name.Size()));
  // The full character array is written, not just the used part, so each record has the same size.
  s.Write(Name.chars.data(), Name.chars.size());
  s.WriteDouble(FixedPos.x);
  s.WriteDouble(FixedPos.y);
  s.WriteDouble(FixedPos.z);
  s.WriteDouble(MinElevation);
  s.WriteU8(Active);
}

TSite* TSite::Build(tv::TStream& s) {
  auto* site = new TSite;
  std::uint8_t len = s.ReadU8();
  s.Read(site->Name.chars.data(), site->Name.chars.size());
  // A length of 45 is cut to 30; shorter ones stay.
  site->Name.length = len < 30 ? len : 30;
  site->FixedPos.x = s.ReadDouble();
  site->FixedPos.y = s.ReadDouble();
  site->FixedPos.z = s.ReadDouble();
  site->MinElevation = s.ReadDouble();
  site->Active = s.ReadU8();
  SanitizeSite(*site);
  return site;
}

bool SanitizeSite(TSite& site) {
  bool changed = false;
  const TVector& p = site.FixedPos;
  // Finiteness is tested separately because a NaN length would compare as not greater and pass.
  if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) || VecLen(p) > kMaxSiteDistance) {
    site.FixedPos = GeodeticToFixed(TVector{0, 0, 0});
    changed = true;
  }
  double e = std::isnan(site.MinElevation) ? 0 : ClampLatitude(site.MinElevation);
  // NaN differs from every number, so a replaced NaN is reported as a change too.
  if (e != site.MinElevation) {
    site.MinElevation = e;
    changed = true;
  }
  if (site.Active > 1) {
    site.Active = 1;
    changed = true;
  }
  return changed;
}

// The leading :: picks the free function; without it the name would find this method.
TVector TSite::LookAt(const TVector& satFixedPos) const { return ::LookAt(FixedPos, satFixedPos); }

double TSite::RangeRate(const TSatState& state) const { return ::RangeRate(FixedPos, state); }

bool TSite::IsVisible(double elevation) const { return ::IsVisible(elevation, MinElevation); }
