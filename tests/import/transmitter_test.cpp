// The transmitter database's replies: the records a list is made of, and
// the rule that only a whole, well-formed list changes anything.

#include <filesystem>
#include <optional>

#include "fixture.h"
#include "import/elementupdate.h"
#include "import/transmitterimport.h"
#include "store/folderwrites.h"
#include "store/satdb.h"
#include "tests/support/element_server.h"
#include "tests/support/shell.h"

namespace {

// One record and what reading it must give. When taken is false, the fields after it are not
// compared.
struct TRecordCase {
  const char* what;
  const char* record;
  bool taken;
  // In hertz, with 0 for an absent edge. A lone high edge is moved to the low one, and a high edge
  // below the low one is dropped: 5 and 4 give 5 and 0.
  double downLow, downHigh, upLow, upHigh;
  // A record is active unless it says otherwise: a missing alive or status does not count against
  // it, but alive false or a status other than active does. An alive of 0 is a number, not a
  // boolean, so it reads as absent and the record stays active.
  bool invert, active;
};

// Each record alone in a list; the fields a record is usable without, and
// those of the wrong type, read as absent.
const TRecordCase kRecords[] = {
    {"inverting transponder",
     R"({"uuid":"a","description":"Mode B","alive":true,"type":"Transponder","uplink_low":432125000,)"
     R"("uplink_high":432175000,"downlink_low":145925000,"downlink_high":145975000,"mode":"USB",)"
     R"("invert":true,"baud":null,"norad_cat_id":7530,"status":"active"})",
     true, 145925000, 145975000, 432125000, 432175000, true, true},
    {"downlink only", R"({"uuid":"b","downlink_low":137620000,"norad_cat_id":25338,"mode":"APT"})", true, 137620000, 0,
     0, 0, false, true},
    {"dead", R"({"uuid":"c","alive":false,"downlink_low":145800000,"norad_cat_id":25544,"status":"active"})", true,
     145800000, 0, 0, 0, false, false},
    {"alive but not active", R"({"uuid":"d","alive":true,"downlink_low":145800000,"norad_cat_id":1,"status":"invalid"})",
     true, 145800000, 0, 0, 0, false, false},
    {"a high edge alone", R"({"uuid":"e","downlink_high":435000000,"norad_cat_id":1})", true, 435000000, 0, 0, 0, false,
     true},
    {"frequency as text", R"({"uuid":"f","downlink_low":"145800000","uplink_low":145200000,"norad_cat_id":1})", true, 0,
     0, 145200000, 0, false, true},
    {"invert as text, alive as number",
     R"({"uuid":"g","downlink_low":1,"downlink_high":2,"uplink_low":3,"uplink_high":4,"invert":"true","alive":0,)"
     R"("norad_cat_id":1})",
     true, 1, 2, 3, 4, false, true},
    {"passband upside down", R"({"uuid":"h","downlink_low":5,"downlink_high":4,"norad_cat_id":1})", true, 5, 0, 0, 0,
     false, true},
    {"no uuid", R"({"downlink_low":145800000,"norad_cat_id":25544})", false, 0, 0, 0, 0, false, false},
    {"uuid of the wrong type", R"({"uuid":7,"downlink_low":145800000,"norad_cat_id":25544})", false, 0, 0, 0, 0, false,
     false},
    {"no catalog number", R"({"uuid":"i","downlink_low":145800000})", false, 0, 0, 0, 0, false, false},
    {"catalog number as text", R"({"uuid":"j","downlink_low":145800000,"norad_cat_id":"25544"})", false, 0, 0, 0, 0,
     false, false},
    {"catalog number 0", R"({"uuid":"k","downlink_low":145800000,"norad_cat_id":0})", false, 0, 0, 0, 0, false, false},
    {"no frequency", R"({"uuid":"l","downlink_low":null,"uplink_low":null,"norad_cat_id":1})", false, 0, 0, 0, 0, false,
     false},
    {"negative frequency", R"({"uuid":"m","downlink_low":-145800000,"norad_cat_id":1})", false, 0, 0, 0, 0, false,
     false},
    {"not an object", R"("uuid")", false, 0, 0, 0, 0, false, false},
};

TEST(TransmitterReply, EachRecordIsTakenOrPassedOverByItsFields) {
  for (const TRecordCase& c : kRecords) {
    SCOPED_TRACE(c.what);
    // The brackets make the record a whole list of one, so a refusal concerns the record and not
    // the list's form.
    const TTransmitterRead read = ReadTransmitterReply(std::string("[") + c.record + "]");
    if (!c.taken) {
      // A refused record is skipped and counted. As it was the only one, the list ends up with no
      // records, which is a different reply from a damaged list.
      EXPECT_EQ(read.reply, TTransmitterReply::NoRecords);
      EXPECT_EQ(read.skipped, 1);
      continue;
    }
    ASSERT_EQ(read.reply, TTransmitterReply::Ok);
    ASSERT_EQ(read.records.size(), 1u);
    const TTransmitter& t = read.records[0];
    EXPECT_EQ(t.downlinkLow, c.downLow);
    EXPECT_EQ(t.downlinkHigh, c.downHigh);
    EXPECT_EQ(t.uplinkLow, c.upLow);
    EXPECT_EQ(t.uplinkHigh, c.upHigh);
    EXPECT_EQ(t.invert, c.invert);
    EXPECT_EQ(t.Active(), c.active);
  }
}

// Damaged means the text is not a complete list; NoRecords means the list is complete but holds
// nothing usable. A reader that took records as it went would wrongly accept the text cut after
// its first record, because that record is whole and only the closing bracket is missing.
TEST(TransmitterReply, OnlyAWholeListIsTaken) {
  const std::string good = R"([{"uuid":"a","downlink_low":145800000,"norad_cat_id":25544},)"
                           R"( {"uuid":"b","downlink_low":145825000,"norad_cat_id":25544}])";
  EXPECT_EQ(ReadTransmitterReply(good).reply, TTransmitterReply::Ok);
  // Brackets in a text do not count as nesting.
  EXPECT_EQ(ReadTransmitterReply(R"([{"uuid":"a","description":"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"[[",)"
                                 R"("downlink_low":1,"norad_cat_id":1}])")
                .reply,
            TTransmitterReply::Ok);
  struct TCase {
    const char* what;
    std::string text;
    TTransmitterReply reply;
  };
  // The web page contains an empty pair of brackets, which must not make it pass for an empty
  // list. The nesting limit lies below the 100 levels of the last case, and a single such record
  // spoils the whole list.
  const TCase cases[] = {
      {"cut off", good.substr(0, good.size() / 2), TTransmitterReply::Damaged},
      {"cut off at a record's end", good.substr(0, good.find("},") + 1), TTransmitterReply::Damaged},
      {"a web page", "<!DOCTYPE html><html><body>[]</body></html>", TTransmitterReply::WebPage},
      {"one record, not a list", R"({"uuid":"a","downlink_low":145800000,"norad_cat_id":25544})",
       TTransmitterReply::Damaged},
      {"an empty list", "[]", TTransmitterReply::NoRecords},
      {"nothing", "", TTransmitterReply::Damaged},
      {"a list of numbers", "[1, 2]", TTransmitterReply::NoRecords},
      // Nested far deeper than any record: refused before it is read.
      {"nested a million deep", "[" + std::string(1000000, '[') + std::string(1000000, ']') + "]",
       TTransmitterReply::Damaged},
      {"a record holding deep nesting",
       R"([{"uuid":"a","downlink_low":1,"norad_cat_id":1,"x":)" + std::string(100, '[') + std::string(100, ']') + "}]",
       TTransmitterReply::Damaged},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadTransmitterReply(c.text).reply, c.reply);
  }
}

TEST(TransmitterReply, TheToneComesFromTheDescription) {
  struct TCase {
    const char* description;
    double tone;
  };
  const TCase cases[] = {
      {"Mode V/U FM voice, 67.0 Hz CTCSS", 67.0}, {"FM, CTCSS 74.4", 74.4}, {"FM repeater (tone 141.3)", 141.3},
      {"PL 88.5 required", 88.5},                 {"FM voice", 0},          {"9600 baud GMSK", 0},
      {"Mode U/V 435.100 MHz", 0},                {"1200 Hz AFSK", 0},      {"67.0Hz", 67.0},
  };
  for (const TCase& c : cases) {
    TTransmitter t;
    t.description = c.description;
    EXPECT_DOUBLE_EQ(t.Tone(), c.tone) << c.description;
  }
}

class TransmitterImportTest : public ImportTest {
protected:
  TTransmitterTable table;
};

TEST_F(TransmitterImportTest, AListReplacesTheSatellitesItNamesKeepsTheRecordsAsPublishedAndReadsBack) {
  Put("first.json", R"([{"uuid":"a","downlink_low":145800000,"norad_cat_id":25544,"extra":{"x":[1,2]},"z":1},)"
                    R"({"uuid":"b","downlink_low":437800000,"norad_cat_id":27607,"alive":false}])");
  // The import fills the table and also writes the companion file that is read back at the end of
  // this test.
  TTransmitterImport r = ImportTransmitterFile("first.json", table);
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.records, 2);
  EXPECT_EQ(r.satellites, 2);
  // The second list names only 25544: its list is replaced, 27607 keeps its.
  Put("second.json", R"([{"uuid":"c","description":"dead","alive":false,"downlink_low":145825000,"norad_cat_id":25544},)"
                     R"({"uuid":"d","downlink_low":145990000,"norad_cat_id":25544}])");
  r = ImportTransmitterFile("second.json", table);
  ASSERT_TRUE(r.Ok());
  // Two records came in, but they belong to one satellite, and that is what is counted.
  EXPECT_EQ(r.changed, 1);
  // The new list takes the place of the satellite's old one and is not merged into it, so a record
  // it leaves out is gone.
  EXPECT_EQ(table.Find(25544, "a"), nullptr);
  ASSERT_NE(table.Find(27607, "b"), nullptr);
  // Dead ones come last.
  auto offered = table.Offered(25544);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0]->uuid, "d");
  EXPECT_EQ(offered[1]->uuid, "c");

  // A fresh table, so what it holds can only have come from the file.
  TTransmitterTable read;
  ASSERT_EQ(ReadTransmitterFile(kTransmitterFileName, read), 0);
  // Records c and d of 25544 and b of 27607.
  EXPECT_EQ(read.Count(), 3u);
  ASSERT_NE(read.Find(25544, "c"), nullptr);
  // The record's own text is kept character for character, so it survives both the import and the
  // trip through the file.
  EXPECT_EQ(read.Find(25544, "c")->published,
            R"({"uuid":"c","description":"dead","alive":false,"downlink_low":145825000,"norad_cat_id":25544})");
  EXPECT_FALSE(read.Find(27607, "b")->Active());
}

TEST_F(TransmitterImportTest, ABadFileChangesNeitherTheTableNorTheFile) {
  Put("good.json", R"([{"uuid":"a","downlink_low":145800000,"norad_cat_id":25544}])");
  ASSERT_TRUE(ImportTransmitterFile("good.json", table).Ok());
  // Taken after the good import; the failed ones below must leave the file equal to this, byte for
  // byte.
  const std::string before = owttest::ReadFile(kTransmitterFileName);
  const std::string good = R"([{"uuid":"x","downlink_low":1,"norad_cat_id":25544},{"uuid":"y","downlink_low":2,)"
                           R"("norad_cat_id":25544}])";
  // Dropping three characters leaves the text ending in 2554, a shorter but plausible catalog
  // number. The first record is still whole, and taking it would replace record a.
  Put("cut.json", good.substr(0, good.size() - 3));
  Put("page.json", "<html><body>Service unavailable</body></html>");
  // A whole list, but its record has neither a frequency nor a catalog number.
  Put("none.json", R"([{"uuid":"x"}])");
  // The last name is never written, so it covers a file that does not exist.
  for (const char* name : {"cut.json", "page.json", "none.json", "missing.json"}) {
    SCOPED_TRACE(name);
    const TTransmitterImport r = ImportTransmitterFile(name, table);
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(TransmitterImportLines(r, name).front().find(name), std::string::npos);
    EXPECT_EQ(table.Count(), 1u);
    EXPECT_NE(table.Find(25544, "a"), nullptr);
    EXPECT_EQ(owttest::ReadFile(kTransmitterFileName), before);
  }
}

TEST_F(TransmitterImportTest, TheCopyWithoutTheFoldersLockKeepsTheRecordsForItsRunOnly) {
  Put("good.json", R"([{"uuid":"a","downlink_low":145800000,"norad_cat_id":25544}])");
  FolderWritesAllowed = false;
  const TTransmitterImport r = ImportTransmitterFile("good.json", table);
  // The flag is global. It is set back before the checks so that the tests that follow can write
  // again whatever these find.
  FolderWritesAllowed = true;
  // Not being allowed to write is no failure: the table has the record, and only the file is left
  // out.
  EXPECT_TRUE(r.Ok());
  EXPECT_NE(table.Find(25544, "a"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(kTransmitterFileName));
}

TEST_F(TransmitterImportTest, ADamagedCompanionFileReadsAsNoTransmitters) {
  Put("good.json", R"([{"uuid":"a","downlink_low":145800000,"norad_cat_id":25544}])");
  ASSERT_TRUE(ImportTransmitterFile("good.json", table).Ok());
  std::string text = owttest::ReadFile(kTransmitterFileName);
  // Kept under another number, a record is not that satellite's.
  std::string moved = text;
  // The quoted number is the key the records are filed under; the number inside the record has no
  // quotes and stays 25544. Key and record then disagree. Both quoted numbers are 7 characters
  // long.
  moved.replace(moved.find("\"25544\""), 7, "\"27607\"");
  // A text cut short, a list where an object keyed by number belongs, and the mismatched key.
  for (const std::string& bad : {text.substr(0, text.size() - 4), std::string("[]"), moved}) {
    Put(kTransmitterFileName, bad);
    TTransmitterTable read;
    ReadTransmitterFile(kTransmitterFileName, read);
    EXPECT_EQ(read.Count(), 0u) << bad;
  }
}

// Runs updates over HTTP against a local server that hands out the files of the test's scratch
// folder. The satellite list and the transmitter table are global, so both are cleared before and
// after a test to keep records from passing between tests.
class TransmitterUpdateTest : public ImportTest {
protected:
  TransmitterUpdateTest() {
    Put("trx.json", R"([{"uuid":"a","downlink_low":145800000,"norad_cat_id":25544},)"
                    R"({"uuid":"b","downlink_low":436795000,"uplink_low":145850000,"norad_cat_id":27607}])");
    // The server needs the scratch folder's path and is therefore built here; the optional holds
    // it until then.
    server_.emplace(scratch_.Path().string());
    options_.connectTimeoutSeconds = 2;
    options_.timeoutSeconds = 1;
    MasterSatList = std::make_unique<TSatCollection>(200, 10);
    ResetTransmitters();
  }
  // This body runs before the server and the scratch folder are destroyed, so the globals are
  // cleared while both still exist.
  ~TransmitterUpdateTest() override {
    MasterSatList.reset();
    ResetTransmitters();
  }
  TUpdateOutcome Update(const std::string& path) {
    // The format sends the reply to the transmitter reader. The satellite list is passed as for
    // other sources, but no satellites are added to it.
    TElementSource source{"Transmitters", server_->Url(path), TSourceFormat::Transmitters};
    return UpdateFromSource(source, *MasterSatList, progress, options_);
  }
  TScriptedProgress progress;
  std::optional<owttest::TElementServer> server_;
  net::TDownloadOptions options_;
};

TEST_F(TransmitterUpdateTest, AGoodReplyIsKeptAndTakenABadOneChangesNothing) {
  TUpdateOutcome o = Update("/files/trx.json");
  ASSERT_TRUE(o.Imported()) << UpdateFailureCause(o);
  EXPECT_EQ(o.transmitters.records, 2);
  // The reply is kept unchanged in the elements folder, apart from the companion file that the
  // table is stored in.
  EXPECT_EQ(owttest::ReadFile("elements/transmitters.json"), owttest::ReadFile("trx.json"));
  EXPECT_NE(Transmitters().Find(27607, "b"), nullptr);
  EXPECT_EQ(MasterSatList->Count(), 0);
  // The state after the good update, which the failures below must not alter.
  const std::string before = owttest::ReadFile(kTransmitterFileName);

  // Arrives complete and is not a web page, so the download succeeds and only the transmitter
  // reader can refuse it.
  Put("words.txt", "Not a list.\n");
  struct TCase {
    const char* path;
    const char* cause;
  };
  // The failures come from different stages: the server's status, the transfer, and the content.
  // Each must give its own cause.
  const TCase cases[] = {
      {"/html", "The reply is a web page, not element sets."},
      {"/cut/trx.json", "The reply was cut off before its end."},
      {"/empty", "The reply is empty."},
      {"/status/503", "The server answered HTTP 503."},
      {"/files/words.txt", "The reply is no whole list of transmitters."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.path);
    o = Update(c.path);
    EXPECT_FALSE(o.Imported());
    EXPECT_EQ(UpdateFailureCause(o), c.cause);
    EXPECT_EQ(owttest::ReadFile(kTransmitterFileName), before);
    // Still the two records of the first update.
    EXPECT_EQ(Transmitters().Count(), 2u);
  }
}

}  // namespace
