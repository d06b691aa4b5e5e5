/*
 * Checks the help system from source text to loaded file. Help data is built by hand or compiled
 * from text, turned into bytes and read back: sound data survives that trip unchanged, while cut
 * or altered bytes give an empty result. The compiler tests look at topics, paragraphs, references
 * and the first error reported. The last test runs the separate helpc program on files in a
 * temporary directory and loads what it wrote, so that program has to be built beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/dos/path.h"
#include "platform/tv/helpfile.h"
#include "platform/tv/helpsource.h"

namespace tv {
namespace {

// Topic 0 is Index and topic 1 is Edit. The reference {1, 0, 4, 4} leads to topic 1 and covers 4
// characters from offset 4 of paragraph 0, the word Edit in "See Edit.". The byte positions in
// DamagedFieldsAreRejected depend on there being exactly two contexts here.
THelpData TwoTopics() {
  THelpData d;
  THelpTopic a;
  a.title = "Index";
  a.paragraphs = {{true, "See Edit."}, {false, "  literal"}};
  a.crossRefs = {{1, 0, 4, 4}};
  THelpTopic b;
  b.title = "Edit";
  b.paragraphs = {{true, "Editing."}};
  d.topics = {a, b};
  d.contexts = {{0, 0}, {94, 1}};
  return d;
}

TEST(HelpFile, BytesFollowTheLayoutFieldByField) {
  THelpData d;
  THelpTopic t;
  t.title = "T";
  t.paragraphs = {{true, "ab"}};
  t.crossRefs = {{0, 0, 1, 1}};
  d.topics = {t};
  d.contexts = {{0x1234, 0}};
  // Numbers are stored low byte first. Topic 0 starts at 28: 8 bytes of magic, 2 of version, 8 of
  // counts, 6 for the one context and 4 for the one offset. Strings carry a two-byte length before
  // their characters. The cross references begin with a two-byte count, and each takes ten bytes.
  std::vector<uint8_t> expected = {
      'O', 'W', 'H', 'E', 'L', 'P', '\r', 0x1a,  // magic
      1, 0,                                      // version
      1, 0, 0, 0, 1, 0, 0, 0,                    // topics, contexts
      0x34, 0x12, 0, 0, 0, 0,                    // context 0x1234 -> topic 0
      28, 0, 0, 0,                               // topic 0 offset
      1, 0, 'T',                                 // title
      1, 0, 1, 2, 0, 'a', 'b',                   // one wrapped paragraph
      1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0,        // cross ref
  };
  EXPECT_EQ(WriteHelpData(d), expected);
  auto back = ReadHelpData(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

TEST(HelpFile, RoundTrip) {
  THelpData d = TwoTopics();
  auto back = ReadHelpData(WriteHelpData(d));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

TEST(HelpFile, EveryTruncationIsRejected) {
  std::vector<uint8_t> bytes = WriteHelpData(TwoTopics());
  // Runs from no bytes at all to one byte short of the whole, so the cut falls inside numbers and
  // strings as well as between records.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + n);
    EXPECT_FALSE(ReadHelpData(cut)) << "cut at " << n;
  }
}

TEST(HelpFile, DamagedFieldsAreRejected) {
  const std::vector<uint8_t> good = WriteHelpData(TwoTopics());
  // The topic count is at 10 to 13, the context count at 14 to 17, two contexts of six bytes
  // follow from 18 and the topic offsets from 30. So 13 is the high byte of the topic count, 26
  // the low byte of the topic for context 94, and 35 the second byte of topic 1's offset, which
  // becomes at least 0xFF00.
  struct Case {
    const char* what;
    size_t pos;
    uint8_t value;
  } cases[] = {
      {"magic", 0, 'X'},
      {"version", 8, 2},
      {"huge topic count", 13, 0xFF},
      {"context to missing topic", 26, 7},
      {"topic offset past the end", 35, 0xFF},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    bad[c.pos] = c.value;
    EXPECT_FALSE(ReadHelpData(bad)) << c.what;
  }
  // Cross references that point past their paragraph or at no topic: written
  // unchecked, they must still be refused on reading.
  THelpData longRef = TwoTopics();
  // "See Edit." has 9 characters; from offset 4 a length of 40 would end at 44.
  longRef.topics[0].crossRefs[0].length = 40;
  THelpData lostRef = TwoTopics();
  lostRef.topics[0].crossRefs[0].target = 9;
  for (const THelpData& d : {longRef, lostRef}) {
    EXPECT_FALSE(CheckHelpData(d).empty());
    EXPECT_FALSE(ReadHelpData(WriteHelpData(d)));
  }
}

TEST(HelpFile, ContextLookupFallsBackToContextZeroThenBuiltIn) {
  THelpFile f(TwoTopics());
  EXPECT_EQ(f.TopicForContext(94).title, "Edit");
  EXPECT_EQ(f.TopicForContext(5).title, "Index");
  THelpData noZero = TwoTopics();
  // The contexts are a map, so this erases the key 0, not a position. Context 5 then has neither
  // an entry of its own nor the fallback.
  noZero.contexts.erase(0);
  THelpFile g(noZero);
  EXPECT_EQ(g.TopicIndexForContext(5), THelpFile::kNoTopic);
  EXPECT_EQ(g.TopicForContext(5).paragraphs.back().text, "  No help available in this context.");
}

TEST(HelpSource, CompilesTopicsParagraphsAndReferences) {
  // Lines that start with text are joined by a blank into one wrapped paragraph; an empty line, or
  // one that starts with a blank, becomes a literal paragraph of its own. "{text:Topic}" shows the
  // text, "{Topic}" shows the name itself, and "{{" gives a single brace.
  const char* src =
      "; comment\n"
      ".topic Index 0 76\n"
      ".title OrbWatch help\n"
      "The {satellite editor:EditSat} keeps\n"
      "the {EditSat} list.\n"
      "\n"
      "  Key   Action\n"
      "  F5\tEdit\n"
      "Use {{braces}.\n"
      ".topic EditSat 94\n"
      "Edit \xC2\xB0 here.\n"
      "\n\n";
  auto r = CompileHelpSource({{"main.txt", src}});
  ASSERT_TRUE(r.Ok()) << r.errors[0];
  ASSERT_EQ(r.data.topics.size(), 2u);
  const THelpTopic& idx = r.data.topics[0];
  EXPECT_EQ(idx.title, "OrbWatch help");
  ASSERT_EQ(idx.paragraphs.size(), 5u);
  EXPECT_EQ(idx.paragraphs[0], (THelpParagraph{true, "The satellite editor keeps the EditSat list."}));
  EXPECT_EQ(idx.paragraphs[1], (THelpParagraph{false, ""}));
  EXPECT_EQ(idx.paragraphs[2], (THelpParagraph{false, "  Key   Action"}));
  // The tab after four characters became four blanks, so Edit starts at column 8.
  EXPECT_EQ(idx.paragraphs[3], (THelpParagraph{false, "  F5    Edit"}));
  EXPECT_EQ(idx.paragraphs[4], (THelpParagraph{true, "Use {braces}."}));
  ASSERT_EQ(idx.crossRefs.size(), 2u);
  // Offsets count in the finished text, without braces and target names: "satellite editor" is 16
  // characters from 4, and EditSat starts at 31, behind the line break that became a blank.
  EXPECT_EQ(idx.crossRefs[0], (THelpCrossRef{1, 0, 4, 16}));
  EXPECT_EQ(idx.crossRefs[1], (THelpCrossRef{1, 0, 31, 7}));
  // Trailing empty lines are dropped; the degree sign becomes its PC code.
  EXPECT_EQ(r.data.topics[1].paragraphs, (std::vector<THelpParagraph>{{true, "Edit \xF8 here."}}));
  // With no .title line the topic's name serves as its title.
  EXPECT_EQ(r.data.topics[1].title, "EditSat");
  EXPECT_EQ(r.data.contexts, (std::map<uint16_t, uint32_t>{{0, 0}, {76, 0}, {94, 1}}));
}

// a.txt refers to a topic that is defined later, in b.txt, so a target can be looked up only once
// the sources have all been read.
TEST(HelpSource, ReferencesAcrossSourcesAndCaseInsensitive) {
  auto r = CompileHelpSource({{"a.txt", ".topic A 1\nsee {b}\n"}, {"b.txt", ".topic B 2\nback to {A}\n"}});
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.data.topics[0].crossRefs[0].target, 1u);
  EXPECT_EQ(r.data.topics[1].crossRefs[0].target, 0u);
}

// Only the first error of each source is compared. Lines count from 1, and a duplicate is reported
// at its second definition. The bytes E2 82 AC are well-formed UTF-8 for a character outside the
// PC set, while C3 opens a sequence that the line end breaks off, hence two different messages.
TEST(HelpSource, ErrorsNameTheLine) {
  struct Case {
    const char* src;
    const char* error;
  } cases[] = {
      {"text first\n.topic A\n", "s.txt:1: text before the first .topic"},
      {".topic A 1\n.topic a 2\n", "s.txt:2: topic \"a\" defined twice"},
      {".topic A 7\n.topic B 7\n", "s.txt:2: help context 7 given to two topics"},
      {".topic A 70000\n", "s.txt:1: help context \"70000\" is not a number from 0 to 65535"},
      {".topic A x1\n", "s.txt:1: help context \"x1\" is not a number from 0 to 65535"},
      {".topic A\nsee {Nowhere}\n", "s.txt:2: cross reference to unknown topic \"Nowhere\""},
      {".topic A\nopen {brace\n", "s.txt:2: \"{\" without \"}\""},
      {".topic A\nempty {:A}\n", "s.txt:2: empty cross reference"},
      {".topic\n", "s.txt:1: .topic needs a name"},
      {".topic A\nbad \xE2\x82\xAC\n", "s.txt:2: character U+20AC has no PC character code"},
      {".topic A\nbad \xC3\n", "s.txt:2: the text is not UTF-8"},
      {".topic A\nbell \a\n", "s.txt:2: control character in the text"},
      {"", "help source: no topics"},
  };
  for (const Case& c : cases) {
    auto r = CompileHelpSource({{"s.txt", c.src}});
    ASSERT_FALSE(r.Ok()) << c.src;
    EXPECT_EQ(r.errors[0], c.error) << c.src;
  }
}

TEST(HelpCompiler, ToolWritesALoadableFileAndRefusesBadSources) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("helpc_test_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string helpc = std::string(OWT_BINARY_DIR) + "/tools/helpc/helpc";
  ASSERT_TRUE(fs::exists(helpc));
  { std::ofstream(dir / "a.txt") << ".topic Start 0\nHello {More}.\n.topic More 5\nMore text.\n"; }
  { std::ofstream(dir / "bad.txt") << ".topic Start 0\nsee {Missing}\n"; }
  std::string out = (dir / "T.HLP").string();
  std::string cmd = helpc + " " + out + " " + (dir / "a.txt").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto file = THelpFile::Load(dos::DosPathOf(out));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->TopicForContext(5).paragraphs[0].text, "More text.");
  // The second run gets the same output name but a source with an unknown target; an equal size
  // afterwards shows that the failed run did not cut or replace the file.
  auto before = fs::file_size(out);
  cmd = helpc + " " + out + " " + (dir / "bad.txt").string() + " 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_EQ(fs::file_size(out), before);  // the old file is left whole
  EXPECT_FALSE(fs::exists(out + ".tmp"));
  EXPECT_FALSE(THelpFile::Load(dos::DosPathOf((dir / "missing.HLP").string())));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tv
