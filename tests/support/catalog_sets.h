#pragma once
// A made-up public catalog for tests and benchmarks: element sets with the
// orbit mix of the real one (low orbits in their shells, navigation orbits,
// the stationary belt, transfer and Molniya orbits), drag that grows as
// orbits sink, and decayed objects, from a fixed seed so every run gets the
// same sets. Written out as OMM JSON and CSV too.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "store/ommset.h"

namespace owttest {

// 2027-01-01 00:00 UTC, microseconds since 1970: the sets' epochs lie in
// the days before it.
inline constexpr std::int64_t kCatalogReference = 1798761600LL * 1000000;

inline std::string CatalogEpochText(std::int64_t micros) {
  const std::int64_t perDay = 86400LL * 1000000;
  std::int64_t days = micros / perDay, rest = micros % perDay;
  std::int64_t z = days + 719468, era = z / 146097, doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365, y = yoe + era * 400;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100), mp = (5 * doy + 2) / 153;
  std::int64_t d = doy - (153 * mp + 2) / 5 + 1, m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char t[96];
  std::snprintf(t, sizeof t, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", int(y), int(m), int(d), int(rest / 3600000000LL),
                int(rest / 60000000 % 60), int(rest / 1000000 % 60), int(rest % 1000000));
  return t;
}

// n sets with distinct catalog numbers (some above 99999), from seed.
inline std::vector<TOmmSet> MakeCatalogSets(int n, std::uint64_t seed = 20270101) {
  std::mt19937_64 rng(seed);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto pick = [&](int k) { return static_cast<int>(rng() % static_cast<std::uint64_t>(k)); };
  static const char* const kStems[] = {"STARLINK-", "ONEWEB-", "COSMOS ", "NOAA ", "IRIDIUM ", "FLOCK 4P-",
                                       "SL-16 R/B ", "FENGYUN 1C DEB ", "CZ-4B R/B ", "OBJECT ", "GPS BIIR-",
                                       "INTELSAT ", "MOLNIYA 1-", "YAOGAN-", "AO-", "LEMUR-2-"};
  std::vector<TOmmSet> sets;
  sets.reserve(static_cast<std::size_t>(n));
  // Catalog numbers: one step of 1 to 3 after the other, so a large
  // catalog runs past the five digits the way the real one does.
  long number = 0;
  for (int i = 0; i < n; ++i) {
    number += 1 + pick(3);
    TOmmSet s;
    s.NORAD_CAT_ID = number;
    const int kind = pick(100);
    const int stem = pick(16);
    s.OBJECT_NAME = kStems[stem] + std::to_string(1 + pick(9000));
    const int year = 1960 + pick(67);
    char id[16];
    std::snprintf(id, sizeof id, "%04d-%03d%c", year, 1 + pick(250), static_cast<char>('A' + pick(26)));
    s.OBJECT_ID = id;
    s.CENTER_NAME = "EARTH";
    s.REF_FRAME = "TEME";
    s.TIME_SYSTEM = "UTC";
    s.MEAN_ELEMENT_THEORY = "SGP4";
    s.CLASSIFICATION_TYPE = "U";
    double age = uniform(0.05, 6);
    if (kind < 62) {
      // Low orbits, in the shells they crowd into.
      static const double kInclinations[] = {53.05, 97.6, 51.64, 86.4, 43.0, 70.0, 98.7, 65.0};
      s.INCLINATION = kInclinations[pick(8)] + uniform(-0.3, 0.3);
      s.MEAN_MOTION = uniform(13.2, 15.9);
      s.ECCENTRICITY = uniform(0.00005, 0.015);
    } else if (kind < 70) {
      s.INCLINATION = uniform(0, 110);
      s.MEAN_MOTION = uniform(11.3, 13.2);
      s.ECCENTRICITY = uniform(0.0001, 0.05);
    } else if (kind < 75) {
      // Navigation orbits.
      s.INCLINATION = uniform(54, 65);
      s.MEAN_MOTION = uniform(1.7, 2.01);
      s.ECCENTRICITY = uniform(0.0005, 0.02);
    } else if (kind < 83) {
      s.INCLINATION = uniform(0, 15);
      s.MEAN_MOTION = uniform(0.99, 1.01);
      s.ECCENTRICITY = uniform(0.0001, 0.004);
      age = uniform(0.2, 20);
    } else if (kind < 90) {
      // Transfer and Molniya orbits.
      const bool molniya = pick(2) == 0;
      s.INCLINATION = molniya ? uniform(62.5, 64.5) : uniform(5, 30);
      s.MEAN_MOTION = molniya ? uniform(2.0, 2.01) : uniform(2.2, 3.5);
      s.ECCENTRICITY = molniya ? uniform(0.65, 0.74) : uniform(0.55, 0.73);
    } else if (kind < 95) {
      // Sinking fast: heavy drag in the last weeks.
      s.INCLINATION = uniform(30, 100);
      s.MEAN_MOTION = uniform(15.9, 16.25);
      s.ECCENTRICITY = uniform(0.0001, 0.002);
    } else {
      // Decayed: the last set before reentry, long ago, with its date.
      s.INCLINATION = uniform(30, 100);
      s.MEAN_MOTION = uniform(16.2, 16.45);
      s.ECCENTRICITY = uniform(0.0001, 0.002);
      age = uniform(30, 3000);
      s.DECAY_DATE = CatalogEpochText(kCatalogReference - static_cast<std::int64_t>((age - 2) * 86400e6)).substr(0, 10);
    }
    s.RA_OF_ASC_NODE = uniform(0, 360);
    s.ARG_OF_PERICENTER = uniform(0, 360);
    s.MEAN_ANOMALY = uniform(0, 360);
    // Drag grows as the orbit sinks (the mean motion climbs).
    const double low = std::max(0.0, s.MEAN_MOTION - 11);
    s.BSTAR = low > 0 ? std::pow(10.0, uniform(-5.5, -3.5) + low * 0.2) : uniform(0, 1e-5);
    s.MEAN_MOTION_DOT = low > 0 ? s.BSTAR * uniform(0.02, 0.2) * low : 0;
    s.MEAN_MOTION_DDOT = 0;
    s.ELEMENT_SET_NO = 999;
    s.REV_AT_EPOCH = static_cast<double>(pick(90000));
    s.epochMicros = kCatalogReference - static_cast<std::int64_t>(age * 86400e6);
    s.EPOCH = CatalogEpochText(s.epochMicros);
    sets.push_back(std::move(s));
  }
  return sets;
}

inline std::string CatalogReal(double v) {
  char t[40];
  std::snprintf(t, sizeof t, "%.12g", v);
  return t;
}

// The sets as an OMM JSON array, the way the element services publish it.
inline std::string CatalogJson(const std::vector<TOmmSet>& sets) {
  std::string out = "[";
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const TOmmSet& s = sets[i];
    out += i ? ",\n{" : "{";
    out += "\"OBJECT_NAME\":\"" + s.OBJECT_NAME + "\",\"OBJECT_ID\":\"" + s.OBJECT_ID + "\",\"EPOCH\":\"" + s.EPOCH +
           "\",\"MEAN_MOTION\":" + CatalogReal(s.MEAN_MOTION) + ",\"ECCENTRICITY\":" + CatalogReal(s.ECCENTRICITY) +
           ",\"INCLINATION\":" + CatalogReal(s.INCLINATION) + ",\"RA_OF_ASC_NODE\":" + CatalogReal(s.RA_OF_ASC_NODE) +
           ",\"ARG_OF_PERICENTER\":" + CatalogReal(s.ARG_OF_PERICENTER) +
           ",\"MEAN_ANOMALY\":" + CatalogReal(s.MEAN_ANOMALY) + ",\"EPHEMERIS_TYPE\":0,\"CLASSIFICATION_TYPE\":\"" +
           s.CLASSIFICATION_TYPE + "\",\"NORAD_CAT_ID\":" + std::to_string(s.NORAD_CAT_ID) +
           ",\"ELEMENT_SET_NO\":" + std::to_string(s.ELEMENT_SET_NO) + ",\"REV_AT_EPOCH\":" +
           CatalogReal(s.REV_AT_EPOCH) + ",\"BSTAR\":" + CatalogReal(s.BSTAR) +
           ",\"MEAN_MOTION_DOT\":" + CatalogReal(s.MEAN_MOTION_DOT) +
           ",\"MEAN_MOTION_DDOT\":" + CatalogReal(s.MEAN_MOTION_DDOT);
    if (!s.DECAY_DATE.empty()) out += ",\"DECAY_DATE\":\"" + s.DECAY_DATE + "\"";
    out += "}";
  }
  return out + "]\n";
}

// The same as OMM CSV.
inline std::string CatalogCsv(const std::vector<TOmmSet>& sets) {
  std::string out =
      "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,ARG_OF_PERICENTER,"
      "MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,"
      "MEAN_MOTION_DOT,MEAN_MOTION_DDOT,DECAY_DATE\r\n";
  for (const TOmmSet& s : sets)
    out += s.OBJECT_NAME + "," + s.OBJECT_ID + "," + s.EPOCH + "," + CatalogReal(s.MEAN_MOTION) + "," +
           CatalogReal(s.ECCENTRICITY) + "," + CatalogReal(s.INCLINATION) + "," + CatalogReal(s.RA_OF_ASC_NODE) + "," +
           CatalogReal(s.ARG_OF_PERICENTER) + "," + CatalogReal(s.MEAN_ANOMALY) + ",0," + s.CLASSIFICATION_TYPE + "," +
           std::to_string(s.NORAD_CAT_ID) + "," + std::to_string(s.ELEMENT_SET_NO) + "," +
           CatalogReal(s.REV_AT_EPOCH) + "," + CatalogReal(s.BSTAR) + "," + CatalogReal(s.MEAN_MOTION_DOT) + "," +
           CatalogReal(s.MEAN_MOTION_DDOT) + "," + s.DECAY_DATE + "\r\n";
  return out;
}

}  // namespace owttest
