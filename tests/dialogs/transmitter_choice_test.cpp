// Choosing a transmitter in the satellite editor: the list shows the
// satellite's transmitters (dead ones last, marked), and the choice fills
// the two frequency fields by the radio settings' mapping.

#include <gtest/gtest.h>

#include "dialogs/edit_satellite.h"
#include "import/transmitterimport.h"
#include "store/extsettings.h"
#include "store/satradio.h"
#include "store/transmitter.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace tv;

// Gives every test the sample transmitters and empty settings, so a transmitter choice found
// afterwards was made by that test.
class TransmitterChoice : public TDialogTest {
protected:
  void SetUp() override {
    TDialogTest::SetUp();
    // The tests dereference ExtSettings to look up the stored choice, so it has to exist before
    // the editor runs.
    ExtSettings = std::make_unique<TExtSettings>();
    ResetTransmitters();
    ASSERT_TRUE(
        ImportTransmitterFile(std::string(OWT_SOURCE_DIR) + "/data/samples/transmitters.json", Transmitters()).Ok());
  }
  void TearDown() override {
    ExtSettings.reset();
    ResetTransmitters();
    TDialogTest::TearDown();
  }
  // Both frequencies start at zero, so any other value found later came from the list or from the
  // test itself.
  static TSatellite Sat(const char* name, const char* catalog) {
    TSatElements e = NewSatElements();
    e.Name = name;
    e.Catalog = catalog;
    return TSatellite(e, 0, 0, false);
  }
};

TEST_F(TransmitterChoice, TheEditorsListFillsTheFrequenciesAndKeepsTheChoice) {
  // One satellite, the row to pick and what must come of it. The script waits for the shown text
  // before it presses Enter, but the row taken depends on downs alone.
  struct TCase {
    const char* name;
    const char* catalog;
    int downs;  // lines down from the first
    const char* shown;
    double freq1, freq2;
    const char* uuid;
  };
  // For AO-07 the text waited for is the dead row at the end, while Enter takes the first row,
  // which is Mode B.
  const TCase cases[] = {
      {"ISS", "25544", 1, "APRS digipeater", 145.825, 145.825, "sample-iss-aprs"},
      {"SO-50", "27607", 0, "Mode V/U FM voice, 67.0  FM     436.7950        145.8500", 436.795, 145.85, "sample-so50-fm"},
      // The dead Mode A comes last, marked.
      {"AO-07", "07530", 0, "29.400-29.500   145.850-145.950     dead", 145.95, 432.15, "sample-ao07-mode-b"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSatellite buffer = Sat(c.name, c.catalog);
    TUiScript s(screen);
    // Alt-T opens the list from the editor, and the Downs are fed as soon as its title shows.
    s.Keys("Edit Satellite", {kbAltT}).When("Transmitters [", [&](THeadlessScreen& sc) {
      for (int i = 0; i < c.downs; ++i) sc.FeedKey(kbDown);
    });
    // Back in the editor, Enter in the name line ends it with Done.
    s.Keys(c.shown, {kbEnter}).Keys("Edit Satellite", {kbAltN, kbEnter});
    ASSERT_TRUE(EditSatellite(buffer));
    EXPECT_TRUE(s.Finished()) << s.Waiting();
    EXPECT_NEAR(buffer.Freq1, c.freq1, 1e-9);
    EXPECT_NEAR(buffer.Freq2, c.freq2, 1e-9);
    // The choice is kept under the catalog number as a number, so "07530" is looked up as 7530.
    EXPECT_EQ(ReadSatRadio(*ExtSettings, std::atol(c.catalog)).transmitter, c.uuid);
  }
}

TEST_F(TransmitterChoice, AChoiceInAnEditorThatIsCancelledIsNotKept) {
  TSatellite buffer = Sat("ISS", "25544");
  TUiScript s(screen);
  // The row is really chosen with Enter, and only then is the editor cancelled.
  s.Keys("Edit Satellite", {kbAltT}).Keys("APRS digipeater", {kbDown, kbEnter}).Keys("Edit Satellite", {kbEsc});
  EXPECT_FALSE(EditSatellite(buffer));
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  // Neither the buffer nor the settings may change before the editor ends with Done.
  EXPECT_EQ(buffer.Freq1, 0);
  EXPECT_EQ(ReadSatRadio(*ExtSettings, 25544).transmitter, "");
}

TEST_F(TransmitterChoice, ASatelliteWithoutTransmittersSaysSoAndKeepsItsFrequencies) {
  TSatellite buffer = Sat("HST", "20580");
  // A value other than zero, so that clearing the field would be noticed.
  buffer.Freq1 = 2255.5;
  TUiScript s(screen);
  // After the message the editor goes on as usual and can still be ended with Done.
  s.Keys("Edit Satellite", {kbAltT}).Keys("No transmitters are known", {kbEnter}).Keys("Edit Satellite", {kbAltN, kbEnter});
  ASSERT_TRUE(EditSatellite(buffer));
  EXPECT_TRUE(s.Finished()) << s.Waiting();
  EXPECT_DOUBLE_EQ(buffer.Freq1, 2255.5);
  EXPECT_EQ(ReadSatRadio(*ExtSettings, 20580).transmitter, "");
}

}  // namespace
