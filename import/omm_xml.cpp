#include <iterator>
#include <pugixml.hpp>

#include "import/ommset.h"

namespace {

// Messages nest a few levels deep; a deeper document is no message, and
// walking it must not cost the stack a level per tag.
constexpr int kMaxDepth = 16;

// Every element holding text below `node`, by its name: the keywords sit in
// metadata, meanElements and tleParameters blocks, and where exactly does
// not change what they mean.
void Collect(const pugi::xml_node& node, TOmmFields& fields, int depth = 0) {
  if (depth > kMaxDepth) return;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (child.first_child().type() == pugi::node_pcdata && !child.first_child().next_sibling())
      fields.emplace_back(child.name(), child.child_value());
    else
      Collect(child, fields, depth + 1);
  }
}

void FindMessages(const pugi::xml_node& node, std::vector<TOmmFields>& records, int depth = 0) {
  if (depth > kMaxDepth) return;
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) == "omm") {
      TOmmFields fields;
      Collect(child, fields);
      records.push_back(std::move(fields));
    } else {
      FindMessages(child, records, depth + 1);
    }
  }
}

}  // namespace

bool ReadOmmXml(std::string_view text, std::vector<TOmmFields>& records, bool* declared) {
  pugi::xml_document doc;
  // Declarations are parsed only so a document carrying one can be refused:
  // pugixml never expands entities a DTD declares, and refusing the DTD
  // outright leaves no question which parser would have.
  unsigned options = (pugi::parse_default | pugi::parse_doctype) & ~pugi::parse_pi;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  // A document type the parser stopped in (an internal subset it could not
  // read) is still one.
  const bool hasDoctype = text.find("<!DOCTYPE") != std::string_view::npos ||
                          text.find("<!doctype") != std::string_view::npos;
  if (!parsed) {
    if (declared != nullptr) *declared = hasDoctype;
    return false;
  }
  for (pugi::xml_node child : doc.children())
    if (child.type() == pugi::node_doctype) {
      if (declared != nullptr) *declared = true;
      return false;
    }
  std::vector<TOmmFields> found;
  FindMessages(doc, found);
  if (found.empty()) return false;
  records.insert(records.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  return true;
}
