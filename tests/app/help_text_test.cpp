#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "app/help_contexts.h"
#include "app/hints.h"
#include "platform/tv/helpfile.h"
#include "platform/tv/helpsource.h"

namespace {

std::vector<tv::THelpSource> HelpSources() {
  std::vector<tv::THelpSource> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(OWT_SOURCE_DIR) + "/data/help")) {
    if (e.path().extension() != ".txt") continue;
    // Binary mode hands the compiler the bytes as they are, line ends included.
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    out.push_back({e.path().filename().string(), s.str()});
  }
  return out;
}

TEST(HelpText, CompilesWithoutErrors) {
  auto r = tv::CompileHelpSource(HelpSources());
  // Reports each error as its own failure, so one run shows them all.
  for (const auto& e : r.errors) ADD_FAILURE() << e;
}

TEST(HelpText, EveryProgramContextOpensATopicOfItsOwnWithText) {
  auto r = tv::CompileHelpSource(HelpSources());
  ASSERT_TRUE(r.Ok());
  tv::THelpFile file(r.data);
  for (uint16_t ctx : ProgramHelpContexts()) {
    SCOPED_TRACE(ctx);
    uint32_t index = file.TopicIndexForContext(ctx);
    // An assertion, because the index is used to fetch the topic next.
    ASSERT_NE(index, tv::THelpFile::kNoTopic);
    const tv::THelpTopic& t = file.Topic(index);
    EXPECT_FALSE(t.title.empty());
    size_t chars = 0;
    for (const auto& p : t.paragraphs) chars += p.text.size();
    EXPECT_GT(chars, 80u) << t.title;  // a real explanation, not a placeholder
  }
}

TEST(HelpText, EveryHintedContextHasHelp) {
  auto r = tv::CompileHelpSource(HelpSources());
  ASSERT_TRUE(r.Ok());
  std::set<uint16_t> listed(ProgramHelpContexts().begin(), ProgramHelpContexts().end());
  for (uint16_t ctx = 1; ctx < 10000; ++ctx) {
    // Numbers without a hint are skipped.
    if (RawHintText(ctx)) {
      EXPECT_TRUE(listed.count(ctx)) << ctx;
    }
  }
}

TEST(HelpText, LinesShownAsWrittenFitTheHelpWindow) {
  // The help window opens 50 columns wide: its frame, the scroll bar and
  // the margin leave 46 columns for a line that is not wrapped.
  auto r = tv::CompileHelpSource(HelpSources());
  ASSERT_TRUE(r.Ok());
  for (const auto& t : r.data.topics) {
    for (const auto& p : t.paragraphs) {
      if (!p.wrap) {
        EXPECT_LE(p.text.size(), 46u) << t.title << ": " << p.text;
      }
    }
  }
}

TEST(HelpText, TheBuiltHelpFileBesideTheProgramReadsBack) {
  auto built = tv::THelpFile::Load(std::string(OWT_BINARY_DIR) + "/OWT3.HLP");
  ASSERT_TRUE(built.has_value());
  auto r = tv::CompileHelpSource(HelpSources());
  ASSERT_TRUE(r.Ok());
  // A topic added to the sources without rebuilding the help file shows up here as a different
  // count.
  EXPECT_EQ(built->TopicCount(), r.data.topics.size());
}

}  // namespace

namespace {

// The help build's check, run as the build runs it, on the help sources with
// one topic's number changed: a number outside the list and a context left
// without its topic both stop the build; the sources as they are pass.
TEST(HelpText, TheBuildCheckRefusesNumbersOutsideTheListAndContextsWithoutTopics) {
  const std::string check = std::string(OWT_BINARY_DIR) + "/app/owt_helpcheck";
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("owt_helpcheck_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct TCase {
    const char* from;
    const char* to;
    int status;
  } cases[] = {
      {".topic ImportSiteFile 111", ".topic ImportSiteFile 111", 0},
      {".topic ImportSiteFile 111", ".topic ImportSiteFile 113", 1},  // 113 is no context; 111 lost its topic
      {".topic ImportSiteFile 111", ".topic ImportSiteFile 111 10000", 1},  // a context that opens no topic
      {".topic Exit 93", ".topic Exit", 1},
  };
  for (const TCase& c : cases) {
    std::string command = check;
    for (const tv::THelpSource& source : HelpSources()) {
      std::string text = source.text;
      if (auto at = text.find(std::string(c.from) + "\n"); at != std::string::npos)
        text.replace(at, std::string(c.from).size(), c.to);
      std::ofstream((dir / source.name).string(), std::ios::binary) << text;
      command += " " + (dir / source.name).string();
    }
    command += " 2>/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.status) << c.to;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
