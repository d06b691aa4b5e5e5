#include <nlohmann/json.hpp>

#include "import/ommset.h"

namespace {

// One set: an object of keyword to value. Numbers keep their shortest
// text that reads back the same, so nothing is lost on the way.
bool Fields(const nlohmann::json& object, TOmmFields& fields) {
  if (!object.is_object()) return false;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) fields.emplace_back(key, value.get<std::string>());
    else if (value.is_number()) fields.emplace_back(key, value.dump());
    else if (value.is_null()) fields.emplace_back(key, "");
  }
  return true;
}

}  // namespace

bool ReadOmmJson(std::string_view text, std::vector<TOmmFields>& records) {
  // Parsing without exceptions: a damaged download is an ordinary input.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return false;
  std::vector<TOmmFields> found;
  if (doc.is_object()) {
    TOmmFields fields;
    Fields(doc, fields);
    found.push_back(std::move(fields));
  } else if (doc.is_array()) {
    for (const auto& item : doc) {
      TOmmFields fields;
      if (!Fields(item, fields)) return false;
      found.push_back(std::move(fields));
    }
  } else {
    return false;
  }
  records.insert(records.end(), found.begin(), found.end());
  return true;
}
