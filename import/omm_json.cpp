#include <iterator>
#include <nlohmann/json.hpp>

#include "import/ommset.h"

namespace {

// The records straight from the parser's events, without the document
// tree: a message of the whole catalog is tens of megabytes. Each set is an
// object of keyword to value, at the top or as an item of the top array;
// numbers keep the text they were written with, so nothing is lost on the
// way. Values that are neither text, number nor null are passed over, and
// so is anything nested inside a set.
class TOmmJsonEvents : public nlohmann::json_sax<nlohmann::json> {
public:
  explicit TOmmJsonEvents(std::vector<TOmmFields>& records) : records_(records) {}

  bool null() override { return Value(""); }
  bool boolean(bool) override { return Value(std::nullopt); }
  bool number_integer(number_integer_t v) override { return Value(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return Value(std::to_string(v)); }
  bool number_float(number_float_t, const string_t& text) override { return Value(text); }
  bool string(string_t& v) override { return Value(std::move(v)); }
  bool binary(binary_t&) override { return Value(std::nullopt); }

  bool start_object(std::size_t) override {
    // A set: the top object, or an object item of the top array.
    if (depth_ == 0 || (depth_ == 1 && topArray_)) {
      records_.emplace_back();
      inSet_ = true;
      setDepth_ = depth_ + 1;
    } else if (!inSet_) {
      return Fail();
    }
    ++depth_;
    return true;
  }
  bool end_object() override {
    if (inSet_ && depth_ == setDepth_) inSet_ = false;
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) topArray_ = true;
    else if (!inSet_) return Fail();  // an array item of the top array is no set
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return Fail(); }

  bool failed = false;

private:
  bool Fail() {
    failed = true;
    return false;
  }
  // A value of the set being read, when it is one of its own fields.
  bool Value(std::optional<std::string> v) {
    if (inSet_ && depth_ == setDepth_) {
      if (v) records_.back().emplace_back(std::move(key_), std::move(*v));
      return true;
    }
    // A plain value at the top, or as an item of the top array, is no set.
    return inSet_ ? true : Fail();
  }

  std::vector<TOmmFields>& records_;
  std::string key_;
  int depth_ = 0;
  int setDepth_ = 0;
  bool topArray_ = false;
  bool inSet_ = false;
};

}  // namespace

bool ReadOmmJson(std::string_view text, std::vector<TOmmFields>& records) {
  // Parsing without exceptions: a damaged download is an ordinary input.
  std::vector<TOmmFields> found;
  TOmmJsonEvents events(found);
  const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &events,
                                                nlohmann::json::input_format_t::json, false);
  if (!parsed || events.failed) return false;
  records.insert(records.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  return true;
}
