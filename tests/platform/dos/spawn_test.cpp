// Programs started without waiting: at once whatever they do, with the
// environment given, and collected once they end.
#include "platform/dos/spawn.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/dos/doserror.h"
#include "tempdir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhenThere(const fs::path& p) {
  for (int i = 0; i < 250 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

class Spawn : public TempDirTest {};

TEST_F(Spawn, ReturnsAtOnceGivesTheEnvironmentAndCollectsWhatEnded) {
  const fs::path out = fs::path(dir_) / "env.txt";
  const fs::path pid = fs::path(dir_) / "pid.txt";
  setenv("OWT_SPAWN_KEPT", "old", 1);
  const std::string script = "echo $$ > '" + pid.string() + "'; env > '" + out.string() + ".part' && mv '" +
                             out.string() + ".part' '" + out.string() + "'; exec sleep 600";
  auto start = std::chrono::steady_clock::now();
  // sh here is the program started, with its arguments: no shell parses the words.
  ASSERT_EQ(dos::Spawn({"sh", "-c", script}, {"OWT_EVENT=AOS", "OWT_SPAWN_KEPT=new", "OWT_ODD=a b \"c\""}), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  const std::string env = ReadWhenThere(out);
  EXPECT_NE(env.find("\nOWT_EVENT=AOS\n"), std::string::npos) << env;
  EXPECT_NE(env.find("\nOWT_SPAWN_KEPT=new\n"), std::string::npos) << env;
  EXPECT_EQ(env.find("OWT_SPAWN_KEPT=old"), std::string::npos) << env;
  EXPECT_NE(env.find("\nOWT_ODD=a b \"c\"\n"), std::string::npos) << env;
  EXPECT_GE(dos::ReapSpawned(), 1);
  // Once it ends it is collected.
  long id = 0;
  std::ifstream(pid) >> id;
  ASSERT_GT(id, 0);
  kill(static_cast<pid_t>(id), SIGTERM);
  int left = 1;
  for (int i = 0; i < 250 && (left = dos::ReapSpawned()) > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(left, 0);
  unsetenv("OWT_SPAWN_KEPT");
}

TEST_F(Spawn, AProgramThatIsNotThereIsSaidSo) {
  EXPECT_EQ(dos::Spawn({"/no/such/program"}, {}), dos::kFileNotFound);
  EXPECT_EQ(dos::Spawn({"no-such-program-of-owt"}, {}), dos::kFileNotFound);
  EXPECT_EQ(dos::Spawn({}, {}), dos::kFileNotFound);
}
