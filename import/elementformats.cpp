/*
 * Holds the one table of import formats and the lookups that find a row by kind, menu command or
 * Internet source. Each lookup walks the rows in order and gives the first match. What they return
 * refers into the static table, so callers may hold it but never own it.
 */
#include "import/elementformats.h"

#include "common/helpctx.h"
#include "import/amsat.h"
#include "import/ommfile.h"
#include "import/oldfiles.h"
#include "import/sitefile.h"
#include "import/twoline.h"

namespace {

using L = TImportList;

// Each row fills one reader, the one that fits its list, and leaves the other nullptr. The first
// row also serves as the fallback of two lookups below, so moving it changes what they return.
const TElementFormat kFormats[] = {
    {TImportKind::Norad, cmImportNorad, "From ~N~ORAD", hcImportNorad,
     "Import satellite data from NORAD two-line element files",
     {"NORAD File Import", "~N~ORAD INPUT FILENAME:", 24, kTwoLineFileName}, L::Satellites, &ImportTwoLineFile,
     nullptr, TSourceFormat::TwoLine},
    {TImportKind::Amsat, cmImportAmsat, "From ~A~MSAT", hcImportAmsat,
     "Import satellite data from AMSAT format element files",
     {"AMSAT File Import", "~A~MSAT INPUT FILENAME:", 24, kAmsatFileName}, L::Satellites, &ImportAmsatFile, nullptr,
     std::nullopt},
    {TImportKind::OldSats, cmImportOldSats, "From ~O~WT 1.x/2.x", hcImportOldSats,
     "Import satellite data from ORBWATCH files",
     {"OWT 1.x/2.x Satellite File Import", "~O~WT INPUT FILENAME:", 22, kOldSatFileName}, L::Satellites,
     &ImportOldSatFile, nullptr, std::nullopt},
    {TImportKind::Omm, cmImportOmm, "From O~M~M", hcImportOmm, "Import satellite data from OMM element files",
     {"OMM File Import", "~O~MM INPUT FILENAME:", 22, kOmmFileName}, L::Satellites, &ImportOmmFile, nullptr,
     TSourceFormat::Omm},
    {TImportKind::OldSites, cmImportOldSites, "From ~O~WT 1.x/2.x", hcImportOldSites,
     "Import site data from ORBWATCH files",
     {"OWT 1.x/2.x Observer File Import", "~O~WT OBSERVER FILENAME:", 25, kOldSiteFileName}, L::Sites, nullptr,
     &ImportOldSiteFile, std::nullopt},
    {TImportKind::SiteFile, cmImportSiteFile, "From ~S~ite File", hcImportSiteFile, "Import site data from site files",
     {"SITE File Import", "~S~ITE INPUT FILENAME:", 23, kSiteTextFileName}, L::Sites, nullptr, &ImportSiteFile,
     std::nullopt},
};

}  // namespace

std::span<const TElementFormat> ElementFormats() { return kFormats; }

const TElementFormat& ElementFormatOf(TImportKind kind) {
  for (const TElementFormat& f : kFormats)
    if (f.id == kind) return f;
  // A reference must refer to something, so a kind without a row gets the first one.
  return kFormats[0];
}

const TElementFormat* ElementFormatOfCommand(std::uint16_t command) {
  for (const TElementFormat& f : kFormats)
    if (f.command == command) return &f;
  // No fallback here: the caller learns that the command is no import entry.
  return nullptr;
}

// TwoLine finds the NORAD row and Omm the OMM row. Transmitters matches none and would get the
// first row, which is why UpdateFromSource returns for that format before it asks for a reader.
const TElementFormat& ElementFormatOfSource(TSourceFormat source) {
  for (const TElementFormat& f : kFormats)
    if (f.internetSource == source) return f;
  return kFormats[0];
}
