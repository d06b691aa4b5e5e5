#pragma once

#include <cstdint>
#include <string_view>

#include "orbit/elements.h"
#include "orbit/shortstring.h"
#include "orbit/vector.h"
#include "platform/tv/object.h"

namespace tv {
class TStream;
}

inline constexpr std::uint16_t kSiteType = 1400;
inline constexpr int kSiteBytes = 64;

// An observer site: its Earth-fixed position (km), the minimum elevation
// of visibility (radians) and the transient active mark.
class TSite : public tv::TObject {
public:
  TShortString<30> Name;
  TVector FixedPos;
  double MinElevation = 0;
  std::uint8_t Active = 0;

  TSite() = default;
  // geodetic: latitude and longitude in radians, height in km.
  TSite(std::string_view name, const TVector& geodetic, double minElevation, bool active);

  virtual void Store(tv::TStream& s) const;
  // Reads the 64 record bytes. A position that is not finite or lies far
  // beyond the Earth becomes the point at latitude and longitude 0; a
  // minimum elevation is kept within +-pi/2 (0 when not a number).
  static TSite* Build(tv::TStream& s);

  TVector LookAt(const TVector& satFixedPos) const;
  double RangeRate(const TSatState& state) const;
  bool IsVisible(double elevation) const;
};

bool SanitizeSite(TSite& site);
