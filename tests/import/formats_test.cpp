#include <gtest/gtest.h>

#include <set>

#include "import/elementformats.h"

namespace {

// Each format's row is whole: one command, one context, a reader of the
// list its menu puts it under, and every kind of Internet source is read
// by a satellite format.
TEST(ElementFormats, EachRowNamesItsCommandContextAndTheReaderOfItsList) {
  std::set<std::uint16_t> commands, contexts;
  std::set<int> kinds;
  for (const TElementFormat& f : ElementFormats()) {
    SCOPED_TRACE(f.menuText);
    EXPECT_TRUE(commands.insert(f.command).second);
    EXPECT_TRUE(contexts.insert(f.helpCtx).second);
    EXPECT_TRUE(kinds.insert(static_cast<int>(f.id)).second);
    EXPECT_EQ(&ElementFormatOf(f.id), &f);
    EXPECT_EQ(ElementFormatOfCommand(f.command), &f);
    EXPECT_EQ(f.readSats != nullptr, f.list == TImportList::Satellites);
    EXPECT_EQ(f.readSites != nullptr, f.list == TImportList::Sites);
    EXPECT_NE(f.dialog.defaultFile, nullptr);
  }
  for (TSourceFormat source : {TSourceFormat::Omm, TSourceFormat::TwoLine}) {
    const TElementFormat& f = ElementFormatOfSource(source);
    EXPECT_EQ(f.internetSource, source);
    EXPECT_NE(f.readSats, nullptr);
  }
  EXPECT_EQ(ElementFormatOfCommand(1570), nullptr);  // From Internet is no file format
}

}  // namespace
