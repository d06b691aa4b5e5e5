#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orbit/elements.h"
#include "store/ommset.h"
#include "store/published.h"

enum class TOmmFormat { None, Xml, Json, Csv };

// Why a text is no message at all, so the import can say so.
enum class TOmmRefusal {
  None,
  WebPage,       // an HTML page
  Declarations,  // an XML document with a document type (a DTD, entities)
  NoMessage,     // neither a message in XML, JSON or CSV nor readable as one
};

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
// An XML document refused for its document type says so in `declared`.
bool ReadOmmXml(std::string_view text, std::vector<TOmmFields>& records, bool* declared = nullptr);
bool ReadOmmJson(std::string_view text, std::vector<TOmmFields>& records);
bool ReadOmmCsv(std::string_view text, std::vector<TOmmFields>& records);

// All sets of a message in any encoding, each whole set in order; records
// that are no whole set are counted in `skipped`. False when the text is no
// OMM message, and why in `refusal`.
bool ReadOmmText(std::string_view text, std::vector<TOmmSet>& sets, int* skipped = nullptr,
                 TOmmRefusal* refusal = nullptr);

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
