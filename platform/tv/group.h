#pragma once

#include <functional>
#include <vector>

#include "platform/tv/view.h"

namespace tv {

// A view made of subviews. It owns them: deleting a group deletes its
// subviews. Subviews are kept in insertion order, which is also the Tab
// order; later ones lie in front of earlier ones.
class TGroup : public TView {
public:
  enum TPhase { phFocused, phPreProcess, phPostProcess };
  enum TSelectMode { normalSelect, enterSelect, leaveSelect };

  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Inserts in front of all others (ofCentered views are centred first);
  // a visible selectable view becomes the current one.
  void Insert(TView* p);
  // Inserts just behind target (nullptr: in front of all).
  void InsertBefore(TView* p, TView* target);
  // Takes a view out without deleting it.
  void Remove(TView* p);
  // Takes a view out and deletes it.
  void Delete(TView* p) { Remove(p); delete p; }

  const std::vector<TView*>& Subviews() const { return subviews_; }
  TView* Current() const { return current; }
  // The frontmost subview for which pred is true.
  TView* FirstThat(const std::function<bool(TView*)>& pred) const;
  // Calls f for each subview in insertion order (f may delete the view it gets).
  void ForEach(const std::function<void(TView*)>& f);
  // The frontmost visible subview with all the options in `opts` and the
  // state flags in `st`.
  TView* FirstMatch(uint16_t st, uint16_t opts) const;
  void SetCurrent(TView* p, TSelectMode mode);
  void ResetCurrent();
  // SelectNext(false) moves the selection to the next subview in Tab order
  // (what Tab does), SelectNext(true) to the previous; both wrap.
  void SelectNext(bool forwards);
  // As SelectNext, but through Focus(), so the view losing the focus may refuse.
  bool FocusNext(bool forwards);

  // Runs p modally inside this group until it ends; a view without an owner
  // is inserted for the run and removed after it. Returns the end command.
  uint16_t ExecView(TView* p);
  uint16_t Execute() override;
  void EndModal(uint16_t command) override;
  virtual void EventError(TEvent& event);

  void Draw() override;
  // Redraws the subviews that overlap r (owner coordinates of the subviews).
  void RedrawArea(const TRect& r);
  void Redraw() { DrawView(); }
  void HandleEvent(TEvent& event) override;
  void ChangeBounds(const TRect& bounds) override;
  void SetState(uint16_t aState, bool enable) override;
  bool Valid(uint16_t command) override;
  uint16_t GetHelpCtx() override;

  size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  TView* current = nullptr;
  TPhase phase = phFocused;
  uint16_t endState = 0;

private:
  void HandleIn(TView* p, TEvent& event);
  bool Holds(const TView* p) const;
  std::vector<TView*> subviews_;
  friend class TView;
};

}  // namespace tv
