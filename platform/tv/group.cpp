/*
 * Keeps an ordered list of subviews and passes drawing, events, state and data on to them. An
 * event goes from Execute to HandleEvent, which picks the receivers by event kind, and HandleIn
 * filters it for each one. What nobody clears ends in EventError, which climbs the owners.
 * ExecView nests a modal run by saving the current view, the top view and the command set and
 * putting them back afterwards. Since handlers may insert or delete views, several loops walk a
 * copy of the list and check Holds before using a pointer.
 */
#include "platform/tv/group.h"

#include <algorithm>

#include "platform/tv/quitrequest.h"

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  // An owning group tests this mask before passing an event down, so a bit missing here would hide
  // that kind of event from all the subviews.
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  // Subviews go without redrawing one another; the area is uncovered once,
  // when this group leaves its owner.
  uint16_t wasVisible = state & sfVisible;
  state &= static_cast<uint16_t>(~sfVisible);
  // The loop below ends only if deleting a subview also takes it out of subviews_; no subview may
  // stay current while that happens.
  current = nullptr;
  while (!subviews_.empty()) delete subviews_.back();
  state |= wasVisible;
}

bool TGroup::Holds(const TView* p) const { return std::find(subviews_.begin(), subviews_.end(), p) != subviews_.end(); }

void TGroup::Insert(TView* p) { InsertBefore(p, nullptr); }

void TGroup::InsertBefore(TView* p, TView* target) {
  if (!p || p->owner || (target && target->owner != this)) return;
  if (p->options & ofCenterX) p->origin.x = (size.x - p->size.x) / 2;
  if (p->options & ofCenterY) p->origin.y = (size.y - p->size.y) / 2;
  uint16_t saveState = p->state;
  // Inserted as hidden and shown once owner is set, so Show finds a real change and a group to
  // draw in. A view that was hidden before stays hidden.
  p->state &= static_cast<uint16_t>(~sfVisible);
  if (target) subviews_.insert(std::find(subviews_.begin(), subviews_.end(), target), p);
  else subviews_.push_back(p);
  p->owner = this;
  if (saveState & sfVisible) p->Show();
  if (state & sfActive) p->SetState(sfActive, true);
}

void TGroup::Remove(TView* p) {
  if (!p || p->owner != this || !Holds(p)) return;
  uint16_t saveState = p->state;
  // Hide runs while the view still has its owner, which is needed to uncover the area behind it.
  p->Hide();
  if (current == p) current = nullptr;
  subviews_.erase(std::find(subviews_.begin(), subviews_.end(), p));
  p->owner = nullptr;
  // Keep the view's own visibility for a later insertion elsewhere.
  p->state = static_cast<uint16_t>((p->state & ~sfVisible) | (saveState & sfVisible));
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& pred) const {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
    if (pred(*it)) return *it;
  return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& f) {
  // A view deleted by an earlier call of f is still in the copy; Holds compares the pointer
  // without following it, so such a view is skipped.
  std::vector<TView*> snapshot = subviews_;
  for (TView* p : snapshot)
    if (Holds(p)) f(p);
}

TView* TGroup::FirstMatch(uint16_t st, uint16_t opts) const {
  return FirstThat([&](TView* p) { return (p->state & st) == st && (p->options & opts) == opts; });
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
  if (current == p) return;
  TView* old = current;
  // The old view loses the focus before the new one gets it, so two subviews are not focused at
  // once. enterSelect leaves the old view selected during a modal run, and leaveSelect therefore
  // does not select it again on return.
  if (old && (state & sfFocused)) old->SetState(sfFocused, false);
  if (old && mode != enterSelect) old->SetState(sfSelected, false);
  current = p;
  if (p && mode != leaveSelect) p->SetState(sfSelected, true);
  if (p && (state & sfFocused)) p->SetState(sfFocused, true);
}

void TGroup::ResetCurrent() { SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect); }

namespace {

bool Selectable(const TView* p) {
  return (p->state & (sfVisible | sfDisabled)) == sfVisible && (p->options & ofSelectable);
}

}  // namespace

static TView* NextInOrder(const std::vector<TView*>& subs, TView* from, bool backwards) {
  if (subs.empty()) return nullptr;
  auto n = static_cast<long>(subs.size());
  // Without a starting view the search begins just outside the list, so the first one tried is the
  // last subview when going backwards and the first one otherwise.
  long i = from ? static_cast<long>(std::find(subs.begin(), subs.end(), from) - subs.begin()) : (backwards ? 0 : n - 1);
  // k runs up to n, so from itself is tried last and may be returned. With n = 3 and i = 0, a
  // backward step gives ((0 - 1) % 3 + 3) % 3 = 2; adding n keeps the index from being negative.
  for (long k = 1; k <= n; ++k) {
    long j = backwards ? ((i - k) % n + n) % n : (i + k) % n;
    TView* p = subs[static_cast<size_t>(j)];
    if (Selectable(p)) return p;
  }
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  TView* p = NextInOrder(subviews_, current, forwards);
  if (p && p != current) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = NextInOrder(subviews_, current, forwards);
  // Having nowhere else to go counts as success; false means that Focus was refused.
  if (!p || p == current) return true;
  return p->Focus();
}

uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  uint16_t saveOptions = p->options;
  TGroup* saveOwner = p->owner;
  TView* saveTopView = theTopView;
  TView* saveCurrent = current;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  theTopView = p;
  // Not selectable during the run, so inserting p does not select it a second time and Tab
  // handling in this group passes it by.
  p->options &= static_cast<uint16_t>(~ofSelectable);
  p->SetState(sfModal, true);
  SetCurrent(p, enterSelect);
  if (!saveOwner) Insert(p);
  // Shared by the normal and the exception path. It still uses p, so p must outlive its own
  // Execute.
  auto restore = [&] {
    if (!saveOwner && p->owner == this) Remove(p);
    // The view that was current may have been deleted during the run.
    if (saveCurrent && !Holds(saveCurrent)) saveCurrent = nullptr;
    SetCurrent(saveCurrent, leaveSelect);
    p->SetState(sfModal, false);
    p->options = saveOptions;
    theTopView = saveTopView;
    SetCommands(saveCommands);
  };
  uint16_t result;
  try {
    result = p->Execute();
  } catch (...) {
    restore();
    throw;
  }
  restore();
  return result;
}

uint16_t TGroup::Execute() {
  do {
    // When Valid refuses the end command, the outer loop comes back here, forgets the command and
    // goes on with events.
    endState = 0;
    do {
      TEvent e;
      GetEvent(e);
      HandleEvent(e);
      if (e.what != evNothing) EventError(e);
      // The program is asked to end: every modal run gives up as
      // cancelled, asking nothing, and the application (owned by no one)
      // ends as Alt-X ends it.
      if (endState == 0 && QuitRequested()) endState = owner ? cmCancel : cmQuit;
    } while (endState == 0);
  } while (!QuitRequested() && !Valid(endState));
  return endState;
}

void TGroup::EndModal(uint16_t command) {
  // Only a group that is itself running modally ends here; otherwise the base version handles the
  // request.
  if (state & sfModal) endState = command;
  else TView::EndModal(command);
}

void TGroup::EventError(TEvent& event) {
  if (owner) owner->EventError(event);
}

void TGroup::Draw() {
  for (size_t i = 0; i < subviews_.size(); ++i) {
    TView* p = subviews_[i];
    if (p->state & sfVisible) p->DrawView();
  }
}

void TGroup::RedrawArea(const TRect& r) {
  if (!Exposed()) return;
  for (size_t i = 0; i < subviews_.size(); ++i) {
    TView* p = subviews_[i];
    if (!(p->state & sfVisible)) continue;
    TRect b = p->GetBounds();
    // The shadow lies outside the bounds, so a view whose shadow alone touches r must be redrawn
    // too.
    if (p->state & sfShadow) b.b += shadowSize;
    b.Intersect(r);
    if (!b.IsEmpty()) p->DrawView();
  }
}

void TGroup::HandleIn(TView* p, TEvent& event) {
  if (!p || !Holds(p)) return;
  // A disabled view still gets broadcasts, so it can follow changes elsewhere.
  if ((p->state & sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return;
  if (phase == phPreProcess && !(p->options & ofPreProcess)) return;
  if (phase == phPostProcess && !(p->options & ofPostProcess)) return;
  // A cleared event has no bits left to match, which is how the remaining views of a ForEach are
  // passed over once one has handled it.
  if (event.what & p->eventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & (evKeyboard | evCommand)) {
    // Keys and commands go first to views with ofPreProcess, then to the current view, then to
    // those with ofPostProcess. The phase is a member so that a handler can tell which pass it is
    // in.
    phase = phPreProcess;
    ForEach([&](TView* p) { HandleIn(p, event); });
    phase = phFocused;
    HandleIn(current, event);
    phase = phPostProcess;
    ForEach([&](TView* p) { HandleIn(p, event); });
    phase = phFocused;
  } else if (event.what & evMouse) {
    phase = phFocused;
    // Only the frontmost view under the mouse is considered; if it is disabled, the event does not
    // fall through to the one behind.
    HandleIn(FirstThat([&](TView* p) { return p->ContainsMouse(event); }), event);
  } else {
    phase = phFocused;
    ForEach([&](TView* p) { HandleIn(p, event); });
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  // Must be computed before SetBounds replaces size. Growing from 40 by 10 to 50 by 12 gives (10,
  // 2); a plain move gives (0, 0) and leaves the subviews alone, since their coordinates are
  // relative to the group.
  TPoint d = (bounds.b - bounds.a) - size;
  SetBounds(bounds);
  if (d.x != 0 || d.y != 0) {
    std::vector<TView*> snapshot = subviews_;
    for (TView* p : snapshot) {
      TRect r;
      p->CalcBounds(r, d);
      uint16_t vis = p->state & sfVisible;
      p->state &= static_cast<uint16_t>(~sfVisible);  // one redraw at the end
      p->ChangeBounds(r);
      p->state |= vis;
    }
  }
  DrawView();
}

void TGroup::SetState(uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    // All subviews share the active and dragging flags, which is how a frame learns of them, while
    // the focus goes to the current one alone.
    for (TView* p : std::vector<TView*>(subviews_)) p->SetState(aState & (sfActive | sfDragging), enable);
  }
  if ((aState & sfFocused) && current) current->SetState(sfFocused, enable);
}

bool TGroup::Valid(uint16_t command) {
  // Giving up the focus concerns just the current view, and only if it asks to be validated. Any
  // other command needs the consent of every subview and stops at the first refusal.
  if (command == cmReleasedFocus) {
    if (current && (current->options & ofValidate)) return current->Valid(command);
    return true;
  }
  for (TView* p : std::vector<TView*>(subviews_))
    if (Holds(p) && !p->Valid(command)) return false;
  return true;
}

uint16_t TGroup::GetHelpCtx() {
  uint16_t h = hcNoContext;
  // A nested group answers the same way, so the innermost current view with a context of its own
  // wins.
  if (current) h = current->GetHelpCtx();
  if (h == hcNoContext) h = TView::GetHelpCtx();
  return h;
}

size_t TGroup::DataSize() {
  size_t n = 0;
  for (TView* p : subviews_) n += p->DataSize();
  return n;
}

// The record is the subviews' data end to end in insertion order, without padding: sizes 2, 4 and
// 2 give offsets 0, 2 and 6. rec must have room for DataSize() bytes, and reordering the
// insertions changes the layout for SetData as well.
void TGroup::GetData(void* rec) {
  size_t i = 0;
  for (TView* p : subviews_) {
    p->GetData(static_cast<char*>(rec) + i);
    i += p->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  size_t i = 0;
  for (TView* p : subviews_) {
    p->SetData(static_cast<const char*>(rec) + i);
    i += p->DataSize();
  }
}

}  // namespace tv
