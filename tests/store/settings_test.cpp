/*
 * Checks how owtsys.ini, the text file with the parameter file and printer names, is read and
 * written. Each test starts without a SystemSettings object, lets ReadSystemSettings create it,
 * then compares its fields or the exact bytes that WriteSystemSettings leaves.
 */
#include <filesystem>

#include "fixture.h"
#include "platform/dos/path.h"

namespace {

class SettingsTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be tested
    // here to stop this one too.
    if (HasFatalFailure()) return;
    SystemSettings.reset();
  }
};

TEST_F(SettingsTest, MissingFileKeepsDefaults) {
  ReadSystemSettings();
  ASSERT_TRUE(SystemSettings);
  EXPECT_EQ(SystemSettings->ParamFile, "DEFAULT.PRM");
  EXPECT_EQ(SystemSettings->PrinterName, "NONE");
}

// The key is the text before the first '=', compared with case, and the value is all that follows:
// "HP=LaserJet " keeps its own '=' and its last space.
TEST_F(SettingsTest, LinesAreTakenAsTheyAre) {
  Put("owtsys.ini",
      "PARAMFILE=my.prm\r\n"
      "PRINTER = Epson\r\n"    // key "PRINTER " matches nothing
      "=PRINTER=nobody\r\n"    // "=" first: ignored
      "paramfile=lower.prm\r\n"
      "PRINTER=HP=LaserJet \r\n"
      "junk\r\n");
  ReadSystemSettings();
  EXPECT_EQ(SystemSettings->ParamFile, "my.prm");
  EXPECT_EQ(SystemSettings->PrinterName, "HP=LaserJet ");
}

TEST_F(SettingsTest, WritesTwoLinesAndReadsThemBack) {
  ReadSystemSettings();
  SystemSettings->ParamFile = "C:\\OWT\\WINTER.PRM";
  WriteSystemSettings();
  EXPECT_EQ(Bytes("owtsys.ini"), "PARAMFILE=C:\\OWT\\WINTER.PRM\r\nPRINTER=NONE\r\n");
  // Without the old object, the path checked below can come only from the file.
  SystemSettings.reset();
  ReadSystemSettings();
  EXPECT_EQ(SystemSettings->ParamFile, "C:\\OWT\\WINTER.PRM");
}

TEST_F(SettingsTest, AParameterFileInTheWorkingFolderIsStoredRelative) {
  const std::string here = std::filesystem::current_path().string();
  std::filesystem::create_directory("sub");
  const struct {
    std::string paramFile;
    // Null means the path must be written unchanged.
    const char* stored;
  } cases[] = {
      {dos::DosPathOf(here + "/dayton.prm"), "dayton.prm"},
      {dos::DosPathOf(here + "/sub/winter.prm"), "sub\\winter.prm"},
      {"dayton.prm", "dayton.prm"},
      {dos::DosPathOf(here + "-elsewhere/x.prm"), nullptr},  // a neighbour whose name begins alike
      {"C:\\OWT\\WINTER.PRM", nullptr},                   // outside: kept as it is
  };
  ReadSystemSettings();
  for (const auto& c : cases) {
    SystemSettings->ParamFile = c.paramFile;
    ASSERT_EQ(WriteSystemSettings(), 0);
    const std::string stored = c.stored ? c.stored : c.paramFile;
    EXPECT_EQ(Bytes("owtsys.ini"), "PARAMFILE=" + stored + "\r\nPRINTER=NONE\r\n") << c.paramFile;
  }
}

TEST_F(SettingsTest, AFailedWriteKeepsTheFileAndSaysWhy) {
  ReadSystemSettings();
  ASSERT_EQ(WriteSystemSettings(), 0);
  const std::string before = Bytes("owtsys.ini");
  // Makes the new text differ from the old, so an unchanged file proves the old one survived.
  SystemSettings->ParamFile = std::string(200, 'P');
  {
    TFileSizeLimit limit(16);
    EXPECT_EQ(WriteSystemSettings(), 101);  // disk write error
  }
  EXPECT_EQ(Bytes("owtsys.ini"), before);
}

}  // namespace
