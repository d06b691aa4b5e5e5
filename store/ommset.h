#pragma once

#include <cstdint>
#include <string>

// One element set as an Orbit Mean-elements Message publishes it, whatever
// its encoding (XML, JSON or CSV): the fields by their OMM keywords, numbers
// as read, the epoch to the microsecond.
struct TOmmSet {
  std::string OBJECT_NAME;
  std::string OBJECT_ID;          // international designator, "1998-067A"
  std::string CENTER_NAME;
  std::string REF_FRAME;
  std::string TIME_SYSTEM;
  std::string MEAN_ELEMENT_THEORY;
  std::string EPOCH;              // as published
  std::int64_t epochMicros = 0;   // EPOCH: microseconds since 1970-01-01 00:00 UTC
  double MEAN_MOTION = 0;         // revolutions per day
  double ECCENTRICITY = 0;
  double INCLINATION = 0;         // degrees
  double RA_OF_ASC_NODE = 0;      // degrees
  double ARG_OF_PERICENTER = 0;   // degrees
  double MEAN_ANOMALY = 0;        // degrees
  int EPHEMERIS_TYPE = 0;
  std::string CLASSIFICATION_TYPE;
  long NORAD_CAT_ID = 0;
  long ELEMENT_SET_NO = 0;
  double REV_AT_EPOCH = 0;
  double BSTAR = 0;               // 1 / Earth radii
  double MEAN_MOTION_DOT = 0;     // revolutions per day per day, as two-line sets give it
  double MEAN_MOTION_DDOT = 0;    // revolutions per day cubed, likewise
  std::string DECAY_DATE;         // when the object came down, where the message says
};
