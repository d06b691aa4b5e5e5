/*
 * Reads, changes and rewrites orbwatch.ini through the global ExtSettings object, then checks the
 * orbit model stored in it. Each test starts without that object: ReadExtSettings must build it,
 * from the file or from nothing, before a value can be read or set, and WriteExtSettings puts
 * changes on disk. The orbit model tests add the step from the stored text to the model in force
 * and back.
 */
#include "fixture.h"
#include "store/extsettings.h"
#include "store/orbitmodel.h"

namespace {

class ExtSettingsTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    if (HasFatalFailure()) return;
    ExtSettings.reset();
  }
};

TEST_F(ExtSettingsTest, NothingStoredWritesNoFile) {
  ReadExtSettings();
  ASSERT_TRUE(ExtSettings);
  EXPECT_EQ(ExtSettings->Get("ORBITMODEL", "CLASSIC"), "CLASSIC");
  EXPECT_EQ(WriteExtSettings(), 0);
  EXPECT_FALSE(std::filesystem::exists("orbwatch.ini"));
}

TEST_F(ExtSettingsTest, UnknownLinesAndOrderSurviveAChange) {
  Put("orbwatch.ini",
      "; written by a newer version\r\n"
      "FUTURE = keep me\r\n"
      "orbitmodel=CLASSIC\r\n"
      "AGELIMIT = 14\r\n");
  ReadExtSettings();
  EXPECT_EQ(ExtSettings->Get("OrbitModel"), "CLASSIC");
  EXPECT_EQ(ExtSettings->GetInt("AGELIMIT", 0), 14);
  ExtSettings->Set("ORBITMODEL", "SGP4");
  ExtSettings->SetReal("LEAD", 2.5);
  ASSERT_EQ(WriteExtSettings(), 0);
  // Keys match without regard to case. A set key is rewritten in its place in the standard form, a
  // new one goes to the end, and the other lines keep their bytes.
  EXPECT_EQ(Bytes("orbwatch.ini"),
            "; written by a newer version\r\n"
            "FUTURE = keep me\r\n"
            "ORBITMODEL = SGP4\r\n"
            "AGELIMIT = 14\r\n"
            "LEAD = 2.5\r\n");
}

TEST_F(ExtSettingsTest, BadNumbersGiveTheFallback) {
  Put("orbwatch.ini", "A = 12x\r\nB =\r\nC = 1e3\r\nD = -7\r\n");
  ReadExtSettings();
  // The whole value must be a number: 12x and an empty value both give 5, not 12 or 0.
  EXPECT_EQ(ExtSettings->GetInt("A", 5), 5);
  EXPECT_EQ(ExtSettings->GetInt("B", 5), 5);
  EXPECT_EQ(ExtSettings->GetReal("C", 0), 1000.0);
  EXPECT_EQ(ExtSettings->GetInt("D", 0), -7);
  EXPECT_EQ(ExtSettings->GetInt("MISSING", 9), 9);
}

TEST_F(ExtSettingsTest, RemoveAndRewrite) {
  Put("orbwatch.ini", "A = 1\r\nB = 2\r\n");
  ReadExtSettings();
  EXPECT_FALSE(ExtSettings->Changed());
  ExtSettings->Remove("a");
  EXPECT_TRUE(ExtSettings->Changed());
  ASSERT_EQ(WriteExtSettings(), 0);
  EXPECT_EQ(Bytes("orbwatch.ini"), "B = 2\r\n");
}

}  // namespace

namespace {

class OrbitModelSetting : public ExtSettingsTest {
protected:
  void TearDown() override {
    // OrbitModels outlives the test, so the model is put back for those that run next.
    OrbitModels.SetModel(TOrbitModel::Classic);
    ExtSettings.reset();
    ExtSettingsTest::TearDown();
  }
};

TEST_F(OrbitModelSetting, ReadFromOrbwatchIniClassicWhenNothingIsStored) {
  struct Case {
    const char* file;  // nullptr: no file
    TOrbitModel model;
  } cases[] = {{nullptr, TOrbitModel::Classic},       {"ORBITMODEL = SGP4\r\n", TOrbitModel::Sgp4},
               {"orbitmodel=sgp4/sdp4\r\n", TOrbitModel::Sgp4}, {"ORBITMODEL = CLASSIC\r\n", TOrbitModel::Classic},
               {"ORBITMODEL = NEWTON\r\n", TOrbitModel::Classic}, {"AGELIMIT = 3\r\n", TOrbitModel::Classic}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    std::filesystem::remove("orbwatch.ini");
    if (c.file) Put("orbwatch.ini", c.file);
    // Starts from the model the row does not expect, so that a pass means ApplyStoredOrbitModel
    // set it.
    OrbitModels.SetModel(TOrbitModel::Sgp4 == c.model ? TOrbitModel::Classic : TOrbitModel::Sgp4);
    ExtSettings.reset();
    ReadExtSettings();
    ApplyStoredOrbitModel();
    EXPECT_EQ(c.model, OrbitModels.Model());
  }
}

TEST_F(OrbitModelSetting, AChoiceIsWrittenAndAStartThatChoseNothingWritesNothing) {
  ReadExtSettings();
  ApplyStoredOrbitModel();
  ASSERT_EQ(0, WriteExtSettings());
  EXPECT_FALSE(std::filesystem::exists("orbwatch.ini"));
  StoreOrbitModel(TOrbitModel::Sgp4);
  EXPECT_EQ(TOrbitModel::Sgp4, OrbitModels.Model());
  ASSERT_EQ(0, WriteExtSettings());
  EXPECT_EQ("ORBITMODEL = SGP4\r\n", Bytes("orbwatch.ini"));
  // Classic is also what a missing line means, but once chosen it is written out.
  StoreOrbitModel(TOrbitModel::Classic);
  ASSERT_EQ(0, WriteExtSettings());
  EXPECT_EQ("ORBITMODEL = CLASSIC\r\n", Bytes("orbwatch.ini"));
}

}  // namespace
