#pragma once

#include <string>
#include <vector>

#include "platform/tv/helpfile.h"

namespace tv {

// The plain-text help source that tools/helpc compiles:
//
//   ; a comment line
//   .topic Name [context ...]   starts a topic; Name is what cross references
//                               name; each number (0..65535) is a help context
//                               that opens it
//   .title Text                 optional shown title (default: the name)
//   text lines                  consecutive lines join into one paragraph that
//                               the viewer wraps to its width
//   (empty line)                ends a paragraph
//    indented line              kept as written on a line of its own
//   {Target} {text:Target}      a cross reference to topic Target; "{{" is "{"
//
// Sources are UTF-8 or plain ASCII; the few non-ASCII characters a help text
// needs (degree sign, arrows, box lines, accented letters) become their PC
// character codes, anything else is an error.

struct THelpSource {
  std::string name;  // for messages, e.g. the file name
  std::string text;
};

struct THelpCompileResult {
  THelpData data;
  std::vector<std::string> errors;  // "name:line: message"
  bool Ok() const { return errors.empty(); }
};

THelpCompileResult CompileHelpSource(const std::vector<THelpSource>& sources);

}  // namespace tv
