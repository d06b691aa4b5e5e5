#pragma once

#include <memory>
#include <vector>

#include "platform/tv/helpfile.h"
#include "platform/tv/helplayout.h"
#include "platform/tv/window.h"

namespace tv {

class TScrollBar;

// Shows one help topic at a time, wrapped to the view's width, with its
// cross references as keywords. Tab and Shift-Tab move between keywords,
// Enter or a double click follows one, Backspace or Alt-F1 goes back.
class THelpViewer : public TView {
public:
  THelpViewer(const TRect& bounds, TScrollBar* vScrollBar, const THelpFile* file, uint16_t context);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  const TPalette& GetPalette() const override;
  void ChangeBounds(const TRect& bounds) override;

  void SwitchToTopic(uint32_t topic, bool remember = true);
  uint32_t CurrentTopic() const { return topic; }
  // Index into the topic's cross references of the keyword shown selected,
  // -1 when the topic has none.
  int SelectedRef() const;
  const THelpLayout& Layout() const { return layout; }
  int TopLine() const { return topLine; }

private:
  void Relayout();
  void ScrollTo(int line);
  void SelectKeyword(int k);
  void FollowSelected();
  // Keywords are layout pieces grouped by cross reference, in reading order.
  std::vector<std::vector<size_t>> keywords;
  const THelpFile* file;
  TScrollBar* vScrollBar;
  uint32_t topic;
  THelpLayout layout;
  int topLine = 0;
  int selected = 0;
  std::vector<uint32_t> back;
};

// The help window: a framed window in the help colours (application palette
// entries 64 to 71) holding a viewer; it owns the help file. Esc or the
// close box end its modal run.
class THelpWindow : public TWindow {
public:
  THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context);
  const TPalette& GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  THelpViewer* viewer;

private:
  std::unique_ptr<THelpFile> file;
};

}  // namespace tv
