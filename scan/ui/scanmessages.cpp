/*
 * Joins message lines into one text, marks each with the centring character \x03, and shows it as
 * a warning or an information box.
 */
#include "scan/ui/scanmessages.h"

#include "common/messagebox.h"
#include "platform/tv/commands.h"

namespace {

std::string Centred(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) {
    // A return goes between lines only; even an empty first line leaves its \x03 in text.
    if (!text.empty()) text += '\r';
    text += '\x03';
    text += l;
  }
  return text;
}

}  // namespace

void ScanWarning(const std::vector<std::string>& lines) {
  MessageBox(Centred(lines), mfWarning | mfOKButton, tv::hcNoContext);
}

void ScanInformation(const std::vector<std::string>& lines) {
  MessageBox(Centred(lines), mfInformation | mfOKButton, tv::hcNoContext);
}
