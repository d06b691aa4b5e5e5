/*
 * Classifies a file by scanning it in blocks, with lines carried across block borders, until a
 * non-text byte or Ctrl-Z stops it; one key line is enough, but a non-text byte read outweighs it.
 */
#include "store/paramfilecheck.h"

#include "platform/dos/doserror.h"
#include "platform/dos/file.h"
#include "store/params.h"

namespace {

constexpr char kCtrlZ = 0x1A;

bool TextByte(unsigned char c) { return c == '\t' || c == '\r' || c == '\n' || c == kCtrlZ || (c >= 0x20 && c != 0x7F); }

}  // namespace

TParamFileKind ParamFileKind(const std::string& dosPath) {
  dos::TFile f;
  int rc = f.Open(dosPath, dos::TOpenMode::kRead);
  if (rc == dos::kFileNotFound || rc == dos::kPathNotFound) return TParamFileKind::kMissing;
  // Other open errors must not report the name as free for a new file.
  if (rc != dos::kOk) return TParamFileKind::kOtherFile;
  bool known = false;
  bool text = true;
  bool ended = false;  // after a Ctrl-Z nothing more is read
  std::string line;
  char buf[16384];
  size_t got = 0;
  while (text && !ended && f.Read(buf, sizeof buf, got) == dos::kOk && got > 0) {
    for (size_t i = 0; i < got && text && !ended; ++i) {
      unsigned char c = static_cast<unsigned char>(buf[i]);
      if (!TextByte(c)) text = false;
      else if (c == kCtrlZ) ended = true;
      else if (c == '\r' || c == '\n') {
        // The LF of a CR LF pair tests an empty line, which is no key.
        if (!known && IsParamKeyLine(line)) known = true;
        line.clear();
      } else if (line.size() < kMaxParamText) {
        line += static_cast<char>(c);
      }
    }
  }
  // The last line may lack a line end.
  if (text && !known && IsParamKeyLine(line)) known = true;
  f.Close();
  return text && known ? TParamFileKind::kParamFile : TParamFileKind::kOtherFile;
}
