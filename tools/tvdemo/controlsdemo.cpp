/*
 * Builds a dialog of sample controls, runs it modally and reports how it was closed. The list box
 * and the count text draw on one static collection, which outlives each dialog. The caller of
 * MakeControlsDialog must free the dialog; RunControlsDemo does so through a unique_ptr.
 */
#include "tools/tvdemo/controlsdemo.h"

#include <memory>

#include "platform/tv/button.h"
#include "platform/tv/cluster.h"
#include "platform/tv/history.h"
#include "platform/tv/inputline.h"
#include "platform/tv/label.h"
#include "platform/tv/listviewer.h"
#include "platform/tv/msgbox.h"
#include "platform/tv/program.h"
#include "platform/tv/scrollbar.h"
#include "platform/tv/statictext.h"
#include "platform/tv/stringcollection.h"

namespace tvdemo {

namespace {
// Filled only while empty, so opening the dialog again does not add the names twice.
tv::TStringCollection& Satellites() {
  static tv::TStringCollection list(20, 5);
  if (list.Count() == 0)
    for (const char* name : {"AO-07", "AO-27", "FO-29", "HUBBLE", "ISS (ZARYA)", "METEOR 3-5", "NOAA 15", "NOAA 18",
                             "NOAA 19", "SO-50", "TIANGONG", "UO-11"})
      list.InsertStr(name);
  return list;
}
}  // namespace

tv::TDialog* MakeControlsDialog() {
  using namespace tv;
  auto* d = new TDialog(TRect(0, 0, 66, 20), "Controls");
  d->options |= ofCentered;

  auto* name = new TInputLine(TRect(3, 2, 30, 3), 30);
  d->Insert(name);
  d->Insert(new TLabel(TRect(2, 1, 20, 2), "~N~ame", name));
  auto* file = new TInputLine(TRect(3, 4, 27, 5), 79);
  d->Insert(file);
  d->Insert(new TLabel(TRect(2, 3, 20, 4), "~F~ile", file));
  // Starts at column 27, where the file line ends, and is tied to that line.
  d->Insert(new THistory(TRect(27, 4, 30, 5), file, 100));

  auto* units = new TRadioButtons(TRect(3, 7, 30, 9), {"~K~ilometers", "~M~iles"});
  d->Insert(units);
  d->Insert(new TLabel(TRect(2, 6, 20, 7), "~U~nits", units));
  auto* show = new TCheckBoxes(TRect(3, 11, 30, 14), {"~F~ootprint", "~G~round track", "~S~un"});
  d->Insert(show);
  d->Insert(new TLabel(TRect(2, 10, 20, 11), "~D~isplay", show));

  auto* sb = new TScrollBar(TRect(50, 2, 51, 12));
  d->Insert(sb);
  auto* list = new TListBox(TRect(33, 2, 50, 12), 1, sb);
  d->Insert(list);
  list->NewList(&Satellites());
  d->Insert(new TLabel(TRect(32, 1, 50, 2), "S~a~tellites", list));

  // The literal is split after \x03 because a hex escape takes every hex digit that follows:
  // joined to "Every" it would read \x03E, the character ">". The \x03 itself centres the line.
  d->Insert(new TStaticText(TRect(33, 13, 64, 15), "\x03" "Every control of\r\x03" "the framework"));
  d->Insert(new TParamText(TRect(3, 15, 30, 16), "%d satellites listed", {int64_t(Satellites().Count())}));

  d->Insert(new TButton(TRect(53, 2, 64, 4), "~D~one", cmOK, bfDefault));
  d->Insert(new TButton(TRect(53, 4, 64, 6), "~Y~es", cmYes, bfNormal));
  d->Insert(new TButton(TRect(53, 6, 64, 8), "Cancel", cmCancel, bfNormal));
  // Comes after the last Insert, so the selection is made with every control in place.
  d->SelectNext(false);
  return d;
}

uint16_t RunControlsDemo() {
  using namespace tv;
  // Without a desktop nothing is built or shown, and the caller sees a cancel.
  if (TProgram::deskTop == nullptr) return cmCancel;
  std::unique_ptr<TDialog> d(MakeControlsDialog());
  uint16_t result = TProgram::deskTop->ExecView(d.get());
  // Any command other than OK or Yes is worded as "Cancel", but the caller gets the command
  // itself.
  const char* how = result == cmOK ? "Done" : result == cmYes ? "Yes" : "Cancel";
  MessageBox("\x03The dialog was closed with\r\x03%s.", {std::string(how)}, mfInformation | mfOKButton);
  return result;
}

}  // namespace tvdemo
