#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/elements.h"
#include "store/published.h"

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
};

enum class TOmmFormat { None, Xml, Json, Csv };

// Told from the content: the first thing after blanks (and a byte order
// mark) that is not markup of an HTML page.
TOmmFormat DetectOmmFormat(std::string_view text);

// One set's fields as named in the message, values as text; each reader
// makes these, and one rule turns them into a set.
using TOmmFields = std::vector<std::pair<std::string, std::string>>;

// Fills `set` from the fields; false when a field the orbit needs is missing
// or any known field does not read as its type.
bool OmmSetFromFields(const TOmmFields& fields, TOmmSet& set);

// The records of a message in each encoding. False when the text is not a
// message of that encoding at all (so nothing in it is a set); true with the
// records found otherwise, each record possibly incomplete.
bool ReadOmmXml(std::string_view text, std::vector<TOmmFields>& records);
bool ReadOmmJson(std::string_view text, std::vector<TOmmFields>& records);
bool ReadOmmCsv(std::string_view text, std::vector<TOmmFields>& records);

// All sets of a message in any encoding, each whole set in order; records
// that are no whole set are counted in `skipped`. False when the text is no
// OMM message.
bool ReadOmmText(std::string_view text, std::vector<TOmmSet>& sets, int* skipped = nullptr);

// "YYYY-MM-DDTHH:MM:SS[.ffffff]" (a trailing "Z" allowed, or a day of year
// "YYYY-DDDTHH:MM:SS") as microseconds since 1970; nothing when malformed.
std::optional<std::int64_t> ParseOmmEpoch(std::string_view text);

// The record form of a set: name cut to 30 characters, the catalog field,
// angles in radians, the epoch as a day number. False when the set is not
// one the database takes (the checks every element import makes).
bool OmmElements(const TOmmSet& set, TSatElements& e);

// What of the set the record has no room for: the full catalog number,
// B*, the derivatives and the epoch as a year and day of that year.
TPublishedSet OmmPublished(const TOmmSet& set);
