#include "fixture.h"

namespace {

class SettingsTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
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
  SystemSettings.reset();
  ReadSystemSettings();
  EXPECT_EQ(SystemSettings->ParamFile, "C:\\OWT\\WINTER.PRM");
}

TEST_F(SettingsTest, AFailedWriteKeepsTheFileAndSaysWhy) {
  ReadSystemSettings();
  ASSERT_EQ(WriteSystemSettings(), 0);
  const std::string before = Bytes("owtsys.ini");
  SystemSettings->ParamFile = std::string(200, 'P');
  {
    TFileSizeLimit limit(16);
    EXPECT_EQ(WriteSystemSettings(), 101);  // disk write error
  }
  EXPECT_EQ(Bytes("owtsys.ini"), before);
}

}  // namespace
