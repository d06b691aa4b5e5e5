// Any catalog.dat must be read whole or refused whole, and what is read
// must be sets the catalog can hold, which save and load back the same.
// The input is laid over a good file (exclusive or, then appended) and the
// file's check is made again over the result, so the fuzzer reaches the
// reader behind the check: the damage a faulty writer would do.
#include <cstdlib>
#include <string>

#include <zlib.h>

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzdir.h"
#include "store/catalogfile.h"
#include "tests/support/catalog_sets.h"

namespace {

const std::string& Good() {
  static const std::string good = [] {
    FuzzDir();
    TCatalog catalog;
    int i = 0;
    for (const TOmmSet& s : owttest::MakeCatalogSets(4)) catalog.Merge(s, i++ % 2 ? "active" : "weather", 1);
    if (WriteCatalogFile(kCatalogFileName, catalog) != 0) std::abort();
    std::string bytes = ReadAll(kCatalogFileName);
    return bytes.substr(0, bytes.size() - 4);
  }();
  return good;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = Good();
  for (size_t i = 0; i < size; ++i) {
    if (i < bytes.size()) bytes[i] = static_cast<char>(bytes[i] ^ data[i]);
    else bytes += static_cast<char>(data[i]);
  }
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
  WriteInput(kCatalogFileName, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  TCatalog catalog;
  const int rc = ReadCatalogFile(kCatalogFileName, catalog);
  Check(rc == 0 || rc == kCatalogDamaged);
  if (rc != 0) {
    Check(catalog.Count() == 0);
    return 0;
  }
  for (std::size_t i = 0; i < catalog.Count(); ++i) {
    const TCatalogEntry& e = catalog.At(i);
    Check(CatalogSetUsable(e.set) && e.source < catalog.Sources().size());
    Check(catalog.FindNumber(e.Number()) == static_cast<int>(i));
    for (std::uint16_t g : e.groups) Check(g < catalog.Sources().size());
  }
  catalog.ByName();
  catalog.NamePrefix("S");
  Check(WriteCatalogFile(kCatalogFileName, catalog) == 0);
  TCatalog back;
  Check(ReadCatalogFile(kCatalogFileName, back) == 0 && back.Count() == catalog.Count());
  return 0;
}
