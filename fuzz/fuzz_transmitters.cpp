// The transmitter database's reply reader given any bytes: it must not
// crash, and every record it takes must be usable (a uuid, a catalog
// number, a frequency, passbands the right way up) and read back from its
// published text as the same transmitter.
#include <cmath>
#include <string_view>

#include "fuzz/fuzzimport.h"
#include "import/transmitterimport.h"

namespace {

bool Sound(double low, double high) { return std::isfinite(low) && low >= 0 && (high == 0 || high > low); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const TTransmitterRead read = ReadTransmitterReply(text);
  Check((read.reply == TTransmitterReply::Ok) == !read.records.empty());
  for (const TTransmitter& t : read.records) {
    Check(!t.uuid.empty() && t.catalogNumber > 0);
    Check(t.downlinkLow > 0 || t.uplinkLow > 0);
    Check(Sound(t.downlinkLow, t.downlinkHigh) && Sound(t.uplinkLow, t.uplinkHigh));
    const double tone = t.Tone();
    Check(tone == 0 || (tone >= 60 && tone <= 260));
    TTransmitter again;
    Check(ParseTransmitterRecord(t.published, again));
    Check(again.uuid == t.uuid && again.catalogNumber == t.catalogNumber && again.published == t.published);
  }
  TTransmitterTable table;
  table.Merge(read.records);
  Check(table.Count() <= read.records.size());
  return 0;
}
